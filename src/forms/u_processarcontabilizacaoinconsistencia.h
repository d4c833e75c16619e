#pragma once
// The accounting inconsistencies the database recorded for a failed on-line
// accounting; opened by the error window in its place, and printable.
#include "forms/c_form5.h"
#include "platform/data/dbtables.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportsource.h"
#include "platform/ui/dbgrids.h"

#include <memory>

class QPrinter;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent *AOwner);

    TQuery *Q_Inconsistencia;
    TDataSource *DS_Inconsistencia;
    TcxGrid *cxGrid1;
    TcxGridDBTableView *cxGrid1DBTableView1;
    TSpeedButton *B_Imprime;
    TQuickRep *Relatorio;
    TQRLabel *pplbEmpresa;
    TQRLabel *pplbPeriodo;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    virtual void B_ImprimeClick(TObject *Sender);
    virtual void RelatorioBeforePrint(TObject *Sender);

    // Where B_ImprimeClick sends the report: the workstation's default printer unless set.
    static std::function<QPrinter *()> &PrinterHandler();

private:
    void BuildReport();
    std::unique_ptr<TDataSetReportSource> Q_Relatorio;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
