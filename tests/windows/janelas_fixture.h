#pragma once
// Every window family of the library, made on the demo database as its users open them:
// the payable titles with a title's detail and its dialogs, the banks with a bank's
// detail, position windows and dialogs, the cheque window with its dialogs, and the
// shared windows (error, look-ups, filter, previews, inconsistencies). What a window
// shows is judged as its user sees it: every caption whole, no two controls on each other.
#include "payables/detalhe_titulo_fixture.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class TF_Banco;
class TF_Impressao_Cheque_Drobana;

class Janelas : public DetalheTitulo {
protected:
    void TearDown() override;

    // Runs Ver on every window family, each shown with its demo data: the windows that
    // live only in a modal show (a title's and a bank's detail) while they are shown.
    void VeTodas(const std::function<void(TForm *)> &Ver);

    TF_Banco *Bancos = nullptr;
    TF_Impressao_Cheque_Drobana *Cheques = nullptr;
    // Windows made here for the test alone, freed at its end.
    QList<QPointer<TForm>> Proprias;
};

// The cheque window made and shown, the global set, on a bank typed and left.
TF_Impressao_Cheque_Drobana *AbreJanelaCheques(int Banco);

// What in a window does not read whole: one line per caption cut ("window/control:
// 'text' needs N, has M") or pair of controls on each other.
QStringList DefeitosDeLeitura(TForm *Form);
