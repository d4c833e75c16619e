/*
 * Menu items form a tree, and each item keeps a QAction in step with its own fields. The setters
 * store a value and push the whole state to the action. A triggered action and a matched short cut
 * both end in the item's Click. A popup builds a temporary QMenu from the tree at each showing and
 * lends it the items' actions.
 */
#include "platform/ui/menus.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QMenu>

// The key fills the low byte and the modifiers the top three bits: VK_F5 (0x74) with ssCtrl gives
// 0x4074.
TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    TShortCut s = Key;
    if (Shift & ssShift)
        s |= scShift;
    if (Shift & ssCtrl)
        s |= scCtrl;
    if (Shift & ssAlt)
        s |= scAlt;
    return s;
}

QString ShortCutToText(TShortCut Value)
{
    if (Value == scNone)
        return QString();
    QString prefix;
    if (Value & scShift)
        prefix += QStringLiteral("Shift+");
    if (Value & scCtrl)
        prefix += QStringLiteral("Ctrl+");
    if (Value & scAlt)
        prefix += QStringLiteral("Alt+");
    // Drops the modifier bits: 0x4074 leaves 0x74, which is VK_F1 + 4, so the text becomes
    // "Ctrl+F5".
    const WORD key = Value & 0xFF;
    QString name;
    switch (key) {
    case VK_BACK: name = QStringLiteral("BkSp"); break;
    case VK_TAB: name = QStringLiteral("Tab"); break;
    case VK_RETURN: name = QStringLiteral("Enter"); break;
    case VK_ESCAPE: name = QStringLiteral("Esc"); break;
    case VK_SPACE: name = QStringLiteral("Space"); break;
    case VK_INSERT: name = QStringLiteral("Ins"); break;
    case VK_DELETE: name = QStringLiteral("Del"); break;
    default:
        if (key >= VK_F1 && key <= VK_F12)
            name = QStringLiteral("F%1").arg(key - VK_F1 + 1);
        else
            name = QChar(key);
    }
    return prefix + name;
}

TMenuItem::TMenuItem(TComponent *AOwner) : TComponent(AOwner), FAction(new QAction(nullptr))
{
    QObject::connect(FAction, &QAction::triggered, [this] { Dispatch([this] { Click(); }); });
}

TMenuItem::~TMenuItem()
{
    // Children are unlinked, not deleted; otherwise their own destructors would call Remove on a
    // parent that is gone.
    for (TMenuItem *i : FItems)
        i->FParent = nullptr;
    if (FParent)
        FParent->Remove(this);
    delete FAction;
}

QAction *TMenuItem::Action() const
{
    return FAction;
}

void TMenuItem::Update()
{
    FAction->setSeparator(IsLine());
    QString text = FCaption;
    // Qt shows what follows the tab as the short cut column. It registers no key; matching is done
    // by FindShortCut.
    if (FShortCut != scNone)
        text += QLatin1Char('\t') + ShortCutToText(FShortCut);
    FAction->setText(text);
    FAction->setEnabled(FEnabled);
    FAction->setVisible(FVisible);
    // Checkable only while checked, and set first because only a checkable action can be checked.
    FAction->setCheckable(FChecked);
    FAction->setChecked(FChecked);
}

void TMenuItem::SetCaption(const QString &Value)
{
    FCaption = Value;
    Update();
}

void TMenuItem::SetShortCut(TShortCut Value)
{
    FShortCut = Value;
    Update();
}

void TMenuItem::SetEnabled(bool Value)
{
    FEnabled = Value;
    Update();
}

void TMenuItem::SetVisible(bool Value)
{
    FVisible = Value;
    Update();
}

void TMenuItem::SetChecked(bool Value)
{
    FChecked = Value;
    Update();
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick)
        OnClick(this);
}

void TMenuItem::Add(TMenuItem *Item)
{
    // An item sits in one list at a time; adding it again to the same parent moves it to the end.
    if (Item->FParent)
        Item->FParent->Remove(Item);
    FItems.push_back(Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem *Item)
{
    std::erase(FItems, Item);
    Item->FParent = nullptr;
}

// Searches depth first, an item before its children, so the first of two equal short cuts wins.
// The scNone test keeps items without a short cut from matching.
TMenuItem *TMenuItem::FindShortCut(TShortCut Value)
{
    if (FShortCut == Value && Value != scNone)
        return this;
    for (TMenuItem *i : FItems)
        if (TMenuItem *found = i->FindShortCut(Value))
            return found;
    return nullptr;
}

bool TMenuItem::SetTextProperty(const QString &Property, const QString &Value)
{
    if (Property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        SetCaption(Value);
        return true;
    }
    if (Property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) {
        Hint = Value;
        return true;
    }
    return false;
}

QString TMenuItem::TextProperty(const QString &Property) const
{
    if (Property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return FCaption;
    if (Property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        return Hint;
    return QString();
}

TMenu::TMenu(TComponent *AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TMenu::~TMenu()
{
    // The items belong to the window; only the root is the menu's own.
    delete FItems;
}

bool TMenu::IsShortCut(TShortCut Value)
{
    TMenuItem *item = FItems->FindShortCut(Value);
    if (!item)
        return false;
    // A disabled item or ancestor uses up the key without running anything, since Click looks only
    // at the item's own flag.
    for (TMenuItem *p = item; p; p = p->Parent())
        if (!p->Enabled())
            return true;
    item->Click();
    return true;
}

void TPopupMenu::Popup(const QPoint &Pos)
{
    // Runs before the tree is read, so the handler can still change the items, and runs even when
    // nothing will be shown.
    if (OnPopup)
        OnPopup(this);
    if (!Dialogs()->ShowsWindows())
        return;
    std::function<void(QMenu *, TMenuItem *)> fill = [&](QMenu *menu, TMenuItem *parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem *item = parent->Items(i);
            if (item->Count() > 0) {
                QMenu *sub = menu->addMenu(item->Caption());
                fill(sub, item);
            } else {
                // QMenu does not take ownership of an added action, so the items' actions outlive
                // this temporary menu.
                menu->addAction(item->Action());
            }
        }
    };
    QMenu menu;
    fill(&menu, Items());
    TNestedLoopScope scope;
    menu.exec(Pos);
}
