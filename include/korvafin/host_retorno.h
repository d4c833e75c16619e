#pragma once
// The host's return-processing window, as the return readers see it. The window is
// the host's (korva-host builds it in host/src/host_retorno.cpp); the library only
// touches the members below, through the pointer the export receives by reference.
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

class TF_Processar_Retorno : public TForm {
public:
    explicit TF_Processar_Retorno(TComponent *AOwner);

    TEdit *Edit2 = nullptr;      // full path of the return file
    TQuery *Q_Retorno = nullptr; // "Data_Base", cached updates, template row from DUAL
    TUpdateSQL *Upd_Retorno = nullptr;
    TLabel *Label8 = nullptr;          // "Confirmação de Agendamento" / "... de Pagamentos"
    TToolButton *b_processa = nullptr; // "&Processa Retorno", disabled until a reader enables it
    TQuery *Q_LocalizaPagamento = nullptr;
    TQuery *Q_Ocorrencias = nullptr; // descriptions of the current row's codes
    // 1: the file confirms schedulings; 0: it confirms payments. Set by the readers.
    int Agendamento = 0;
};
