/*
 * Keeps the ownership tree of components: an owner lists what it will free, and each owned
 * component points back at its owner. Constructing with an owner joins its list and destruction
 * leaves it. Free and DestroyComponents share one flag, so BeforeDestruction runs at most once for
 * an object by either path.
 */
#include "platform/ui/classes.h"
#include "platform/exceptions.h"

#include <QHash>
#include <cxxabi.h>
#include <cstdlib>
#include <typeindex>

QString DemangledClassName(const std::type_info &info)
{
    static QHash<size_t, QString> cache;
    // Each type is demangled once and then served from the cache. For example "a::TEdit" has its
    // last "::" at 1, so mid(3) leaves "TEdit".
    const size_t key = info.hash_code();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    int status = 0;
    char *raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    QString name = status == 0 && raw ? QString::fromLatin1(raw) : QString::fromLatin1(info.name());
    // __cxa_demangle allocates the buffer with malloc, so it goes back through free, which accepts
    // the null of a failed call.
    std::free(raw);
    // A class inside a namespace is known by its own name only, as the windows test it.
    const int colons = name.lastIndexOf(QLatin1String("::"));
    // A template's name stays whole, since its last "::" may belong to an argument.
    if (colons >= 0 && !name.contains(QLatin1Char('<')))
        name = name.mid(colons + 2);
    cache.insert(key, name);
    return name;
}

QString TObject::ClassName() const
{
    return DemangledClassName(typeid(*this));
}

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FDestroying = true;
    DestroyComponents();
    // The owner is already null when DestroyComponents is the one deleting, so its list is not
    // touched twice.
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Last created goes first. A component freed as a side effect (a child widget of
    // another freed one) takes itself off the list in its own destructor.
    while (!FComponents.empty()) {
        // The last entry is read afresh on each pass, because deleting one component may shorten
        // the list.
        TComponent *c = FComponents.back();
        FComponents.pop_back();
        c->FOwner = nullptr;
        if (!c->FBeforeDestructionDone) {
            c->FBeforeDestructionDone = true;
            try {
                c->BeforeDestruction();
            } catch (...) {
                // A destruction handler may not stop the teardown.
            }
        }
        delete c;
    }
}

void TComponent::Free()
{
    if (!FBeforeDestructionDone) {
        FBeforeDestructionDone = true;
        BeforeDestruction();
    }
    delete this;
}

void TComponent::SetName(const QString &Value)
{
    // A change of letter case only skips the search, which would find this very component and
    // throw.
    if (Value.compare(FName, Qt::CaseInsensitive) == 0) {
        FName = Value;
        return;
    }
    if (FOwner && !Value.isEmpty() && FOwner->FindComponent(Value))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(Value));
    FName = Value;
}

TComponent *TComponent::FindComponent(const QString &AName) const
{
    if (AName.isEmpty())
        return nullptr;
    for (TComponent *c : FComponents)
        if (c->FName.compare(AName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent *AComponent)
{
    // Leaving the old owner first also lets a component be inserted again under the same owner
    // without clashing with itself; it then moves to the end of the list.
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    if (!AComponent->FName.isEmpty() && FindComponent(AComponent->FName))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(AComponent->FName));
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::RemoveComponent(TComponent *AComponent)
{
    for (auto it = FComponents.begin(); it != FComponents.end(); ++it) {
        if (*it == AComponent) {
            FComponents.erase(it);
            break;
        }
    }
    AComponent->FOwner = nullptr;
}

bool TComponent::SetTextProperty(const QString &, const QString &)
{
    return false;
}

QString TComponent::TextProperty(const QString &) const
{
    return QString();
}
