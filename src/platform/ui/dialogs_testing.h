#pragma once
// Test side of the dialogs service (test programs only: it reports through GoogleTest).
// Installed for its lifetime, it records every message, input box, file dialog and
// printer set-up, answers them from a script, and hands each modal window to a scripted
// action. A choice nobody scripted fails the test with the message's text and ends the
// handler silently; nothing ever waits for a person.
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include "fixture/qt_printers.h"
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <functional>
#include <vector>

class ScriptedDialogs : public TDialogService {
public:
    struct Call {
        TDialogKind Kind;
        QString Caption;
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int Result;
        QString Value;
    };
    std::vector<Call> Calls;
    // Names of the windows shown modally, in order.
    QStringList ModalForms;

    ScriptedDialogs() : FPrevious(SetDialogService(this)) {}
    ~ScriptedDialogs() override
    {
        SetDialogService(FPrevious);
        for (const Scripted &s : FAnswers)
            ADD_FAILURE() << "scripted answer never asked for"
                          << (s.Text.isEmpty() ? std::string() : ": " + s.Text.toStdString());
        for (const Modal &m : FModals)
            ADD_FAILURE() << "scripted modal window never shown"
                          << (m.Name.isEmpty() ? std::string() : ": " + m.Name.toStdString());
    }

    // The next dialog that offers a choice gets this answer (mrYes, IDNO, mrOk ...);
    // Value is the typed text or the chosen file name.
    ScriptedDialogs &Answer(int Result, const QString &Value = QString())
    {
        FAnswers.push_back({QString(), Result, Value});
        return *this;
    }
    // The same, and the dialog's text must be this one.
    ScriptedDialogs &Expect(const QString &Text, int Result, const QString &Value = QString())
    {
        FAnswers.push_back({Text, Result, Value});
        return *this;
    }
    // The next modal show runs this action on the window (set fields, click, set
    // ModalResult). With a name, the window must be that one.
    ScriptedDialogs &OnModal(std::function<void(TForm *)> Action)
    {
        FModals.push_back({QString(), std::move(Action)});
        return *this;
    }
    ScriptedDialogs &OnModal(const QString &FormName, std::function<void(TForm *)> Action)
    {
        FModals.push_back({FormName, std::move(Action)});
        return *this;
    }

    // Texts of the messages shown so far.
    QStringList Messages() const
    {
        QStringList l;
        for (const Call &c : Calls)
            if (c.Kind == TDialogKind::Message)
                l << c.Text;
        return l;
    }
    const Call *Last() const { return Calls.empty() ? nullptr : &Calls.back(); }

    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        Call call{r.Kind, r.Caption, r.Text, r.Type, r.Buttons, mrOk, r.Value};
        // A message with nothing to choose needs no script.
        if (r.Kind == TDialogKind::Message && (r.Buttons == mbOK || r.Buttons == 0)) {
            Calls.push_back(call);
            return {mrOk, QString()};
        }
        if (FAnswers.empty()) {
            call.Result = mrCancel;
            Calls.push_back(call);
            ADD_FAILURE() << "unscripted " << KindName(r.Kind) << ": \"" << r.Text.toStdString() << "\"";
            throw EAbort();
        }
        const Scripted s = FAnswers.front();
        FAnswers.pop_front();
        if (!s.Text.isEmpty()) {
            EXPECT_EQ(s.Text.toStdString(), r.Text.toStdString()) << "a different " << KindName(r.Kind) << " was shown";
        }
        call.Result = s.Result;
        call.Value = s.Value;
        Calls.push_back(call);
        return {s.Result, s.Value};
    }

    bool RunModal(TForm *Form) override
    {
        ModalForms << Form->Name();
        if (FModals.empty()) {
            ADD_FAILURE() << "unscripted modal window: " << Form->Name().toStdString();
            Form->SetModalResult(mrCancel);
            if (!Form->TryCloseModal())
                ForceEnd(Form);
            return true;
        }
        Modal m = std::move(FModals.front());
        FModals.pop_front();
        if (!m.Name.isEmpty()) {
            EXPECT_EQ(m.Name.toStdString(), Form->Name().toStdString()) << "a different modal window was shown";
        }
        m.Action(Form);
        if (!Form->TryCloseModal()) {
            ADD_FAILURE() << "modal window " << Form->Name().toStdString() << " was left open by the test";
            ForceEnd(Form);
        }
        return true;
    }

    bool ShowsWindows() const override { return false; }

private:
    struct Scripted {
        QString Text;
        int Result;
        QString Value;
    };
    struct Modal {
        QString Name;
        std::function<void(TForm *)> Action;
    };
    static const char *KindName(TDialogKind k)
    {
        switch (k) {
        case TDialogKind::Message: return "message";
        case TDialogKind::Input: return "input box";
        case TDialogKind::OpenFile: return "open dialog";
        case TDialogKind::SaveFile: return "save dialog";
        case TDialogKind::PrinterSetup: return "printer set-up";
        }
        return "dialog";
    }
    // Ends a show the window refused to end, so the test goes on.
    static void ForceEnd(TForm *Form)
    {
        auto saveQuery = Form->OnCloseQuery;
        auto saveClose = Form->OnClose;
        Form->OnCloseQuery = nullptr;
        Form->OnClose = nullptr;
        Form->SetModalResult(mrCancel);
        Form->TryCloseModal();
        Form->OnCloseQuery = saveQuery;
        Form->OnClose = saveClose;
    }
    TDialogService *FPrevious;
    std::deque<Scripted> FAnswers;
    std::deque<Modal> FModals;
};
