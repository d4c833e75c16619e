#include "returns/linharetorno.h"
#include "platform/exceptions.h"

const std::array<TDefColunaRetorno, crQuantidade> &ColunasRetorno()
{
    using T = TTipoColunaRetorno;
    static const std::array<TDefColunaRetorno, crQuantidade> colunas = {{
        {"ID", T::Numero, 0},
        {"SITUACAO", T::Texto, 26},
        {"CGC", T::Texto, 26},
        {"FORNECEDOR", T::Texto, 26},
        {"BANCO", T::Numero, 0},
        {"AGENCIA", T::Texto, 26},
        {"DIGITO_AGENCIA", T::Texto, 26},
        {"CONTA_CORRENTE", T::Numero, 0},
        {"DIGITO_CONTA_CORRENTE", T::Texto, 26},
        {"CAMPO_TOTAL", T::Texto, 51},
        {"NUMERO_PAGAMENTO", T::Texto, 26},
        {"VALOR_DOCUMENTO", T::Numero, 0},
        {"VALOR_PAGAMENTO", T::Numero, 0},
        {"TIPO_DOCUMENTO", T::Numero, 0},
        {"FORMA_PAGAMENTO", T::Numero, 0},
        {"DATA_VENCIMENTO", T::Data, 0},
        {"DATA_PAGAMENTO", T::Data, 0},
        {"IR1", T::Texto, 26},
        {"IR2", T::Texto, 26},
        {"IR3", T::Texto, 26},
        {"IR4", T::Texto, 26},
        {"IR5", T::Texto, 26},
        {"NUMERO_TITULO", T::Texto, 26},
        {"TIPO", T::Texto, 1},
        {"CODIGO_BANCO", T::Numero, 0},
        {"ID_TITULO_PAGAR_MODALIDADE", T::Numero, 0},
        {"PROCESSAR", T::Numero, 0},
        {"AGENDAMENTO", T::Numero, 0},
    }};
    return colunas;
}

QVariant TextoComoNumero(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return {};
    qsizetype i = 0;
    bool negativo = false;
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        negativo = t.at(0) == u'-';
        ++i;
    }
    qsizetype digitos = 0, virgula = -1;
    bool valido = true;
    for (qsizetype j = i; j < t.size() && valido; ++j) {
        const QChar ch = t.at(j);
        if (ch >= u'0' && ch <= u'9')
            ++digitos;
        else if (ch == u',' && virgula < 0)
            virgula = j;
        else
            valido = false;
    }
    if (!valido || digitos == 0)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    if (virgula < 0) {
        // Whole numbers stay exact while they fit.
        QStringView d = t.mid(i);
        while (d.size() > 1 && d.front() == u'0')
            d = d.mid(1);
        if (d.size() <= 18) {
            qint64 v = 0;
            for (QChar ch : d)
                v = v * 10 + (ch.unicode() - u'0');
            return QVariant(negativo ? -v : v);
        }
    }
    QString ponto = t.toString();
    if (virgula >= 0)
        ponto[virgula] = u'.';
    return QVariant(ponto.toDouble());
}

QString NumeroComoTexto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    const double d = v.toDouble();
    if (d == qint64(d) && d > -1e18 && d < 1e18)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

void TLinhaRetorno::SetText(TColunaRetorno c, const QString &texto)
{
    const TDefColunaRetorno &def = ColunasRetorno()[size_t(c)];
    switch (def.Tipo) {
    case TTipoColunaRetorno::Texto:
        set(c, texto.size() > def.Tamanho ? QVariant(texto.left(def.Tamanho)) : QVariant(texto));
        break;
    case TTipoColunaRetorno::Numero: set(c, TextoComoNumero(texto)); break;
    case TTipoColunaRetorno::Data: throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    }
}

QString TTextosRepetidos::operator()(const QString &texto)
{
    // Bounded: a run of all-different values stops adding and only looks up.
    constexpr qsizetype Limite = 1 << 16;
    const auto it = textos_.constFind(texto);
    if (it != textos_.constEnd())
        return *it;
    if (textos_.size() < Limite)
        textos_.insert(texto);
    return texto;
}

void TLinhaRetorno::SetText(TColunaRetorno c, const QString &texto, TTextosRepetidos &repetidos)
{
    const TDefColunaRetorno &def = ColunasRetorno()[size_t(c)];
    if (def.Tipo != TTipoColunaRetorno::Texto) {
        SetText(c, texto);
        return;
    }
    set(c, repetidos(texto.size() > def.Tamanho ? texto.left(def.Tamanho) : texto));
}

void TLinhaRetorno::SetDate(TColunaRetorno c, const QDate &d)
{
    // Wall-clock midnight without a zone (UTC), as the data layer holds dates: a
    // midnight that daylight saving skips on the workstation stays that day's midnight.
    set(c, d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant());
}

QString TLinhaRetorno::AsString(TColunaRetorno c) const
{
    const QVariant &v = Value(c);
    if (v.isNull())
        return {};
    switch (ColunasRetorno()[size_t(c)].Tipo) {
    case TTipoColunaRetorno::Texto: return v.toString();
    case TTipoColunaRetorno::Numero: return NumeroComoTexto(v);
    case TTipoColunaRetorno::Data: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return {};
}
