#include "payfiles/remessa_linha.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"

AcrescimosDeducoes CalculaValoresLinha(const ValoresLinha &r, double dataPagamento, double hoje, TDescontoDiario diario)
{
    AcrescimosDeducoes out;
    if (r.TIPO != QLatin1String("D"))
        return out;
    double exp = r.DESPESAS != 0 ? r.DESPESAS : 0;
    double fin = 0, reb = 0, dis = 0;
    if (r.DIAS_ATRASO > 0) {
        if (exp == 0) {
            exp = r.MULTA;
            fin = r.VALOR_MORA;
        } else if (r.MULTA > 0) {
            fin = r.MULTA;
        } else if (r.MORA_DIARIA > 0) {
            fin = r.VALOR_MORA;
        }
    }
    if (r.ABATIMENTO > 0)
        reb = r.ABATIMENTO;
    const double desconto = r.TIPO_DESCONTO == QLatin1String("P") ? r.VALOR_BRUTO * r.DESCONTO / 100 : r.DESCONTO;
    const double descontoDiario = r.DESCONTO_DIARIO * (r.DATA_VENCIMENTO_ORIGINAL - hoje);
    if (reb != 0) {
        if (r.DATA_DESCONTO1 >= dataPagamento && r.DESCONTO > 0)
            dis = desconto;
        else if (r.DATA_VENCIMENTO_ORIGINAL >= dataPagamento && r.DESCONTO_DIARIO > 0)
            dis = descontoDiario;
    } else {
        if (r.DATA_DESCONTO1 >= dataPagamento)
            reb = desconto;
        if (r.DATA_VENCIMENTO_ORIGINAL >= dataPagamento && r.DESCONTO_DIARIO > 0 &&
            (diario == TDescontoDiario::AteOVencimento || hoje < r.DATA_VENCIMENTO_ORIGINAL))
            dis = descontoDiario;
    }
    out.Acrescimos = exp + fin;
    out.Deducoes = reb + dis;
    return out;
}

bool RowSource::Empty(const char *column) const
{
    return Steps::TrimText(Text(column)).isEmpty();
}

ValoresLinha ValoresDaLinha(const RowSource &row)
{
    ValoresLinha vl;
    vl.TIPO = row.Text("TIPO");
    vl.DESPESAS = row.Number("DESPESAS");
    vl.MULTA = row.Number("MULTA");
    vl.VALOR_MORA = row.Number("VALOR_MORA");
    vl.MORA_DIARIA = row.Number("MORA_DIARIA");
    vl.ABATIMENTO = row.Number("ABATIMENTO");
    vl.VALOR_BRUTO = row.Number("VALOR_BRUTO");
    vl.DESCONTO = row.Number("DESCONTO");
    vl.DESCONTO_DIARIO = row.Number("DESCONTO_DIARIO");
    vl.DIAS_ATRASO = int(row.Number("DIAS_ATRASO"));
    vl.TIPO_DESCONTO = row.Text("TIPO_DESCONTO");
    vl.DATA_DESCONTO1 = row.Date("DATA_DESCONTO1");
    vl.DATA_VENCIMENTO_ORIGINAL = row.Date("DATA_VENCIMENTO_ORIGINAL");
    return vl;
}

const TField *QueryRow::Field(const char *c) const
{
    if (q_->FieldsSerial() != serial_) {
        found_.clear();
        serial_ = q_->FieldsSerial();
    }
    const auto it = found_.find(c);
    // A name asked through a buffer whose text changed is looked up again.
    if (it != found_.end() && qstrcmp(it->second.Column.constData(), c) == 0)
        return it->second.Field;
    const TField *field = q_->FieldByName(QString::fromLatin1(c));
    found_[c] = Found{QByteArray(c), field};
    return field;
}

QString QueryRow::Text(const char *c) const
{
    return Field(c)->AsString();
}
double QueryRow::Number(const char *c) const
{
    return Field(c)->AsFloat();
}
double QueryRow::Date(const char *c) const
{
    const TField *f = Field(c);
    if (f->IsNull())
        return 0;
    // Through a union the column may come as the stored day number.
    if (f->DataType() != ftDate && f->DataType() != ftDateTime)
        return f->AsFloat();
    return DateTimeValue(f->AsDateTime());
}
bool QueryRow::IsNull(const char *c) const
{
    return Field(c)->IsNull();
}
