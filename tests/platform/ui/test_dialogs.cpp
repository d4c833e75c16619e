// The dialogs service: message boxes, input boxes and file dialogs answered by a script.
#include "fixture/scripted_dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A handler in the style of the record windows: ask, and act on the answer.
QString DeleteIfConfirmed()
{
    // Anything but mrYes keeps the record, so a box closed without an answer deletes nothing.
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return QStringLiteral("kept");
    return QStringLiteral("deleted");
}

} // namespace

TEST(Dialogs, ScriptedAnswerSteersTheHandler)
{
    ScriptedDialogs dlg;
    // Answers are used up in the order they are queued. Expect also checks the text of the
    // message, while Answer replies to whatever comes next.
    dlg.Expect(QStringLiteral("Deseja excluir registro?"), mrYes).Answer(mrNo);
    EXPECT_EQ(DeleteIfConfirmed(), QStringLiteral("deleted"));
    EXPECT_EQ(DeleteIfConfirmed(), QStringLiteral("kept"));
    // Fatal, because the lines below index into the recorded calls.
    ASSERT_EQ(dlg.Calls.size(), 2u);
    EXPECT_EQ(dlg.Calls[0].Type, mtConfirmation);
    EXPECT_EQ(dlg.Calls[0].Buttons, mbYesNo);
}

// The icon flag decides the dialog type and the button flag the set of buttons. Without an icon
// flag the type is mtCustom, as for MB_RETRYCANCEL alone.
TEST(Dialogs, MessageBoxFlagsGiveIconAndButtons)
{
    struct Case {
        int flags;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
    } cases[] = {
        {MB_OK, mtCustom, mbOK},
        {MB_YESNO | MB_ICONQUESTION, mtConfirmation, mbYesNo},
        {MB_YESNOCANCEL | MB_ICONQUESTION, mtConfirmation, mbYesNoCancel},
        {MB_OKCANCEL | MB_ICONWARNING, mtWarning, mbOKCancel},
        {MB_OK | MB_ICONERROR, mtError, mbOK},
        {MB_OK | MB_ICONINFORMATION, mtInformation, mbOK},
        {MB_RETRYCANCEL, mtCustom, mbRetry | mbCancel},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MessageBoxType(c.flags), c.type) << c.flags;
        EXPECT_EQ(MessageBoxButtons(c.flags), c.buttons) << c.flags;
    }
    ScriptedDialogs dlg;
    // The scripted reply comes back from MessageBox as it was queued, so the ID constants can be
    // used here as the mr ones are elsewhere.
    dlg.Answer(IDNO);
    EXPECT_EQ(Application->MessageBox(QStringLiteral("Gravar?"), QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(dlg.Last()->Caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dlg.Last()->Text, QStringLiteral("Gravar?"));
}

TEST(Dialogs, PlainMessagesAreRecordedWithoutAScript)
{
    ScriptedDialogs dlg;
    ShowMessage(QStringLiteral("Arquivo gerado"));
    // With OK as its sole button the box leaves nothing to choose, so it is answered mrOk without
    // a script.
    EXPECT_EQ(MessageDlg(QStringLiteral("Erro no filtro!"), mtError, mbOK), mrOk);
    EXPECT_EQ(dlg.Messages(), (QStringList{"Arquivo gerado", "Erro no filtro!"}));
}

TEST(Dialogs, UnscriptedChoiceFailsAtOnceAndAbortsTheHandler)
{
    ScriptedDialogs dlg;
    bool reached = false;
    // The macro catches the failure that the responder reports and checks that it quotes the
    // unanswered question. The EAbort thrown as well is swallowed inside the block, and reached
    // staying false proves that the handler stopped at the question.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel);
                reached = true;
            } catch (const EAbort &) {}
        },
        "Dados alterados. Deseja gravar o registro?");
    EXPECT_FALSE(reached);
}

TEST(Dialogs, WrongTextFailsTheExpectation)
{
    ScriptedDialogs dlg;
    dlg.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    // There is no try here: a wrong text is reported as a failure, but the call still returns,
    // unlike a choice with no script at all.
    EXPECT_NONFATAL_FAILURE(MessageDlg(QStringLiteral("Outra pergunta"), mtConfirmation, mbYesNo),
                            "a different message was shown");
}

TEST(Dialogs, InputBoxesAndQueries)
{
    ScriptedDialogs dlg;
    // One reply for each of the three input calls below, in order; the first also carries the text
    // typed.
    dlg.Answer(mrOk, QStringLiteral("000123")).Answer(mrCancel).Answer(mrCancel);
    QString v = QStringLiteral("1");
    EXPECT_TRUE(InputQuery(QStringLiteral("Cheque"), QStringLiteral("Primeiro número:"), v));
    EXPECT_EQ(v, QStringLiteral("000123"));
    // A cancelled query must leave the variable alone, so v keeps 000123 from the call before.
    EXPECT_FALSE(InputQuery(QStringLiteral("Cheque"), QStringLiteral("Primeiro número:"), v));
    EXPECT_EQ(v, QStringLiteral("000123"));
    // InputBox has no success flag; on cancel it returns the default it was given.
    EXPECT_EQ(InputBox(QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("padrão")), QStringLiteral("padrão"));
    EXPECT_EQ(dlg.Calls[0].Kind, TDialogKind::Input);
    EXPECT_EQ(dlg.Calls[0].Value, QStringLiteral("000123"));
}

TEST(Dialogs, FileDialogsReturnTheChosenName)
{
    ScriptedDialogs dlg;
    // Owns the three dialogs created below, so the test does not free them itself.
    TComponent owner;
    auto *open = new TOpenDialog(&owner);
    open->InitialDir = QStringLiteral("/tmp/retorno");
    open->Filter = QStringLiteral("Retorno|*.RET|Todos|*.*");
    dlg.Answer(mrOk, QStringLiteral("/tmp/retorno/CB0101.RET")).Answer(mrCancel);
    EXPECT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName, QStringLiteral("/tmp/retorno/CB0101.RET"));
    EXPECT_EQ(dlg.Calls[0].Kind, TDialogKind::OpenFile);
    EXPECT_EQ(dlg.Calls[0].Value, QStringLiteral("/tmp/retorno/CB0101.RET"));
    EXPECT_FALSE(open->Execute());
    // Cancelling keeps the name chosen earlier, so callers must go by the result of Execute and
    // not by FileName.
    EXPECT_EQ(open->FileName, QStringLiteral("/tmp/retorno/CB0101.RET"));

    auto *save = new TSaveDialog(&owner);
    save->DefaultExt = QStringLiteral("REM");
    dlg.Answer(mrOk, QStringLiteral("/tmp/PG151201"));
    EXPECT_TRUE(save->Execute());
    // The chosen name has no extension, so DefaultExt is appended with a dot: PG151201 becomes
    // PG151201.REM.
    EXPECT_EQ(save->FileName, QStringLiteral("/tmp/PG151201.REM"));
    EXPECT_EQ(dlg.Last()->Kind, TDialogKind::SaveFile);

    auto *print = new TPrintDialog(&owner);
    dlg.Answer(mrCancel);
    EXPECT_FALSE(print->Execute());
    EXPECT_EQ(dlg.Last()->Kind, TDialogKind::PrinterSetup);
}

TEST(Dialogs, UnusedScriptFailsWhenTheResponderGoes)
{
    // The inner block ends the script's life inside the macro, so the failure its destructor
    // raises for the unused expectation is caught there and does not fail this test.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.Expect(QStringLiteral("Nunca perguntado"), mrYes);
        },
        "Nunca perguntado");
}
