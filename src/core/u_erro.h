#pragma once
// The error window: the application's exception handler once the host handed its
// session over. The text shown comes from the database's message function; the raw
// message stays as technical detail for the clipboard copy.
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <functional>

class TF_Erro : public TForm {
public:
    explicit TF_Erro(TComponent *AOwner);

    TMemo *Memo1;
    TSpeedButton *SpeedButton1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Copiarinformaestcnicas1;
    TMenuItem *Fechar1;
    TImage *Image1;
    TImage *Image2;

    void Translate(TObject *Sender, const Exception &E);
    void SpeedButton1Click(TObject *Sender);
    void Copiarinformaestcnicas1Click(TObject *Sender);

    QString MensagemTecnica() const { return sMensagemTecnica; }
    // Where the window opens: centred on the window it speaks for (the failing handler's
    // window, else the active one), else on the screen, and always inside the screen.
    void PosicionaSobre(TObject *Sender);

protected:
    // Borderless, the window draws its own one-pixel frame.
    void paintEvent(QPaintEvent *e) override;

private:
    QString sMensagemTecnica;
};

extern TF_Erro *F_Erro;

// Opens the accounting-inconsistency window: creates it, reopens its Q_Inconsistencia,
// shows it modally when that has rows, and releases it (also when showing fails).
// Installed by the window's own unit; empty until then.
std::function<void()> &AbreInconsistenciaContabil();
