#pragma once
// The title detail's payment history printed (RB_Relatorio: the title's header, one line per
// payment or reversal and the summary of original, updated, settled and open amounts), the
// history grid's reversals in red and the conversion grids with the current title in bold.
#include <QObject>

class TF_Titulo_Pagar_Detalhe;
class TObject;
class TQuickRep;
class TQRBand;
class TQRLabel;
class TQRDBText;
class TQRImage;
class TDataGridBase;
class TDataSet;
struct TCellDrawInfo;

class THistoricoTitulo : public QObject {
public:
    explicit THistoricoTitulo(TF_Titulo_Pagar_Detalhe *Detalhe);
    ~THistoricoTitulo() override;

    TQuickRep *RB_Relatorio;
    TQRImage *ppImage1;
    TQRLabel *ppEmpresa, *ppNumeroTitulo, *ppFornecedor, *ppVencimento, *ppValor;
    TQRBand *ppSummaryBand1;
    TQRLabel *ppLabelLiquidadoN, *ppLabelLiquidadoE, *ppLabelEmAberto;
    TQRLabel *ppOriginal, *ppAtualizado, *ppEmAberto;
    TQRDBText *ppLiquidadoN, *ppLiquidadoE;
    TQRLabel *ppEmissao;

    void b_imprimirClick(TObject *Sender);
    // Lays the summary out for the window's currencies (the foreign row only when shown).
    void PreparaResumo();
    void RB_RelatorioBeforePrint();
    void DBGrid1DrawColumnCell(TDataGridBase *Grid, TCellDrawInfo &Info);
    void ConversaoDrawColumnCell(TDataGridBase *Grid, TCellDrawInfo &Info);

    static THistoricoTitulo *Do(TF_Titulo_Pagar_Detalhe *Detalhe);

private:
    TDataSet *LinhaPintada(TDataGridBase *Grid, TCellDrawInfo &Info) const;

    TF_Titulo_Pagar_Detalhe *D;
    bool FLogo = false;
};
