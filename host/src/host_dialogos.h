#pragma once
// The terminal as korva-host's only dialog service: every message box, question, file
// dialog and modal window of every command is answered here, so a batch command never
// waits on a window that nobody sees.
#include "platform/ui/dialogs.h"

class TerminalDialogs : public TDialogService {
public:
    // semPerguntas (--yes): questions get the cautious answer, file dialogs are cancelled,
    // nothing is read from the terminal.
    explicit TerminalDialogs(bool semPerguntas);
    ~TerminalDialogs() override;
    TerminalDialogs(const TerminalDialogs &) = delete;
    TerminalDialogs &operator=(const TerminalDialogs &) = delete;

    void SemPerguntas(bool v) { semPerguntas_ = v; }

    TDialogAnswer Ask(const TDialogRequest &r) override;
    bool RunModal(TForm *form) override;
    bool ShowsWindows() const override { return false; }

private:
    QString Pergunta(const QString &texto);
    bool semPerguntas_;
    TDialogService *previous_;
};
