#pragma once
// Row access of the generators: the columns of a query's current row, and the amounts
// of a payment row (additions and deductions).
#include "bankfiles/fieldsteps.h"
#include <QByteArray>
#include <QString>
#include <vector>

class TQuery;
class TField;

// Amounts of a row.
struct ValoresLinha {
    QString TIPO;
    double DESPESAS = 0, MULTA = 0, VALOR_MORA = 0, MORA_DIARIA = 0, ABATIMENTO = 0;
    double VALOR_BRUTO = 0, DESCONTO = 0, DESCONTO_DIARIO = 0;
    int DIAS_ATRASO = 0;
    QString TIPO_DESCONTO;
    double DATA_DESCONTO1 = 0; // date values; 0 when empty
    double DATA_VENCIMENTO_ORIGINAL = 0;
};
struct AcrescimosDeducoes {
    double Acrescimos = 0;
    double Deducoes = 0;
};
// When a title without abatement takes its daily discount.
enum class TDescontoDiario : unsigned char {
    AteOVencimento,     // the due date on or after the payment date
    SoAntesDoVencimento // and today before the due date as well
};
// dataPagamento and hoje are date values (DateTimeValue).
AcrescimosDeducoes CalculaValoresLinha(const ValoresLinha &row, double dataPagamento, double hoje,
                                       TDescontoDiario diario = TDescontoDiario::AteOVencimento);

// The columns of a row that its amounts are made of.
ValoresLinha ValoresDaLinha(const RowSource &row);

// The current row of a query as the generators read it. A generator reads some
// sixty columns of every row by name: each name is resolved to its field once per
// opening of the query (its FieldsSerial), so a row's reads are a pointer look-up and
// the field's typed accessor; a reopened query has new fields and resolves again.
class QueryRow : public RowSource {
public:
    explicit QueryRow(const TQuery *query) : q_(query) {}
    QString Text(const char *column) const override;
    double Number(const char *column) const override;
    double Date(const char *column) const override;
    bool IsNull(const char *column) const override;
    bool Empty(const char *column) const override;

private:
    const TField *Field(const char *column) const;
    const TField *Resolve(const char *column) const;
    // Names are found by the address of the generator's literal: a table open by address,
    // the text kept to see that a buffer reused for another name is looked up again.
    struct Found {
        const char *Key = nullptr;
        QByteArray Column; // the name asked for through Key
        const TField *Field = nullptr;
    };
    const TQuery *q_;
    mutable quint64 serial_ = ~quint64(0); // the query's FieldsSerial when found_ was filled
    mutable std::vector<Found> found_;     // a power of two, at most half full
    mutable size_t used_ = 0;
};
