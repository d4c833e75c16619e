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
    if (q_->FieldsSerial() != serial_ || found_.empty()) {
        found_.assign(128, Found());
        used_ = 0;
        serial_ = q_->FieldsSerial();
    }
    const size_t mask = found_.size() - 1;
    for (size_t i = PosicaoDoEndereco(c, mask);; i = (i + 1) & mask) {
        Found &e = found_[i];
        if (e.Key == c) {
            // A name asked through a buffer whose text changed is looked up again.
            if (qstrcmp(e.Column.constData(), c) != 0) {
                const TField *f = Resolve(c);
                e.Column = QByteArray(c);
                e.Field = f;
            }
            return e.Field;
        }
        if (!e.Key)
            break;
    }
    const TField *field = Resolve(c);
    if ((used_ + 1) * 2 > found_.size()) {
        std::vector<Found> old(found_.size() * 2);
        old.swap(found_);
        const size_t m = found_.size() - 1;
        for (Found &e : old) {
            if (!e.Key)
                continue;
            size_t i = PosicaoDoEndereco(e.Key, m);
            while (found_[i].Key)
                i = (i + 1) & m;
            found_[i] = std::move(e);
        }
    }
    const size_t m = found_.size() - 1;
    size_t i = PosicaoDoEndereco(c, m);
    while (found_[i].Key)
        i = (i + 1) & m;
    found_[i] = Found{c, QByteArray(c), field};
    ++used_;
    return field;
}

const TField *QueryRow::Resolve(const char *c) const
{
    return q_->FieldByName(QString::fromLatin1(c));
}

QString QueryRow::Text(const char *c) const
{
    return Field(c)->AsString();
}
double QueryRow::Number(const char *c) const
{
    const TField *f = Field(c);
    // A code kept as text (a bank's, an agency's) read as a number: plain digits are their
    // own value, read in place; anything else goes through the platform's conversion.
    if (f->DataType() == ftString || f->DataType() == ftFixedChar) {
        QByteArray scratch;
        const QByteArrayView t = f->AsUtf8(scratch);
        if (!t.isEmpty() && t.size() <= 15) {
            qint64 v = 0;
            qsizetype i = 0;
            for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
                v = v * 10 + (t[i] - '0');
            if (i == t.size())
                return double(v);
        }
    }
    return f->AsFloat();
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
bool QueryRow::Empty(const char *c) const
{
    // Blanks and control characters are single bytes in UTF-8, and every byte of any
    // other character is above them: read in place, no text made.
    QByteArray scratch;
    for (const char b : Field(c)->AsUtf8(scratch))
        if (uchar(b) > 0x20)
            return false;
    return true;
}
