#pragma once
// The bar-code field grid of a boleto page: the entered code cut into the columns of the
// payment-method record by the bank's bar-code layout (KORVA_FIN.V_CONFIG_BOLETO), the
// grid of one row per configured field that shows and corrects them, and the way back
// from the grid to the record.
#include "paymethod/codigo_barras.h"
#include "platform/data/tdataset.h"

#include <QVariant>
#include <utility>
#include <vector>

// One field of a layout.
struct TCampoLayoutBoleto {
    QString Descricao;
    QString NomeCampo;
    int Posicao = 0; // from 1
    int Tamanho = 0;
};

// The fields of a bar-code type's layout for an entry form (TIPO 0 bar code, 1 typed
// line), in their order; none for a null type.
std::vector<TCampoLayoutBoleto> LeLayoutBoleto(const QVariant &IdTipoCodBar, int Tipo);
// The last position a layout reaches (0 without fields).
int PosicaoMaximaLayout(const std::vector<TCampoLayoutBoleto> &Layout);

// Q_Grid: rows held in memory only (DESCRICAO_CAMPO, VALOR_CAMPO, NOME_CAMPO; all text),
// never written to the database; a row cannot be added.
class TGradeCamposBoleto : public TDataSet {
public:
    explicit TGradeCamposBoleto(QObject *Owner = nullptr);

    struct TLinha {
        QString Descricao;
        QString Valor;
        QString NomeCampo;
        // Where a column several rows fill in turn ("Campo livre 1", "2", "3") holds this
        // row's pieces: their start in the column's text and their size, in layout order.
        // Empty: the row is its column's only one and shows it whole.
        std::vector<std::pair<int, int>> Pedacos;
    };
    std::vector<TLinha> Linhas; // what the next Open shows
    // Per row, the value the record was last given from it (or had when the grid was built).
    std::vector<QString> NoRegistro;

protected:
    void InternalOpen(QVector<SqlColumn> &Columns, SqlRowStore &Rows) override;
};

// Cuts Codigo into Registro (in edit or insert) by the layout of its ID_TIPO_CODBAR for
// the entry form Tipo: every column the layout names is emptied, then each field takes
// its piece of the code (VALOR_DOCUMENTO as the number of reais its cents make; a column
// named again gets the next piece appended). An empty code or "!" does nothing, nor
// does a type without fields for the form. Refused, with the record untouched: a code
// shorter than the layout reaches, longer than the form (44 or 47), or holding anything
// but digits.
TVerificacaoCodigo CortaCodigoBoleto(TDataSet *Registro, const QString &Codigo, int Tipo);

// Rebuilds the grid from the layout of Registro's ID_TIPO_CODBAR for Tipo and the
// record's current values; without a type, or a layout without fields, it stays closed.
// A column that several fields fill in turn shows each field its own piece of it.
void MontaGradeCamposBoleto(TGradeCamposBoleto *Grade, TDataSet *Registro, int Tipo);

// Writes the grid's current row (every row with TodosCampos) into the record's columns,
// when the record is being edited or inserted and the grid has rows; a row whose value is
// still the one it last gave the record (or was built with) writes nothing. A row that
// holds a piece of its column puts its value in that piece's place. A blank value
// empties its column (its piece); a value the column does not take (letters for an amount) is
// refused, the grid row left on it.
TVerificacaoCodigo SetaValorCampoBoleto(TGradeCamposBoleto *Grade, TDataSet *Registro, bool TodosCampos);

// The boleto page controls of a paying bank (its remittance layout decides Bradesco's):
// the edit that holds the entered string and the layout group whose item is the entry
// form. Both empty for a bank without a boleto page.
struct TEntradaBoleto {
    QString Edit;
    QString Grupo;
};
TEntradaBoleto EntradaBoletoDoBanco(int Banco, const QString &Leiaute);
