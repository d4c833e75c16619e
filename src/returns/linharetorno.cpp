#include "returns/linharetorno.h"
#include "platform/exceptions.h"
#include <algorithm>
#include <cstring>
#include <functional>

namespace {
// The reading of TextoComoNumero: empty Nulo, a whole number that fits Inteiro, else Real.
TTipoValor LerNumero(QStringView texto, qint64 &inteiro, double &real)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return TTipoValor::Nulo;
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
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(texto));
    if (virgula < 0) {
        // Whole numbers stay exact while they fit.
        QStringView d = t.mid(i);
        while (d.size() > 1 && d.front() == u'0')
            d = d.mid(1);
        if (d.size() <= 18) {
            qint64 v = 0;
            for (QChar ch : d)
                v = v * 10 + (ch.unicode() - u'0');
            inteiro = negativo ? -v : v;
            return TTipoValor::Inteiro;
        }
    }
    QString ponto = t.toString();
    if (virgula >= 0)
        ponto[virgula] = u'.';
    real = ponto.toDouble();
    return TTipoValor::Real;
}

QString RealComoTexto(double d)
{
    if (d == qint64(d) && d > -1e18 && d < 1e18)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

const QDate DiaZero(1899, 12, 30);
// The decimal digits of a whole number written into the end of `buffer`, without a text of
// their own; the view covers them.
QStringView DigitosDe(qint64 n, char16_t (&buffer)[21])
{
    // Two digits a division.
    static constexpr char pares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    int k = 21;
    quint64 u = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    while (u >= 100) {
        const unsigned p = unsigned(u % 100) * 2;
        u /= 100;
        buffer[--k] = char16_t(pares[p + 1]);
        buffer[--k] = char16_t(pares[p]);
    }
    if (u >= 10) {
        const unsigned p = unsigned(u) * 2;
        buffer[--k] = char16_t(pares[p + 1]);
        buffer[--k] = char16_t(pares[p]);
    } else {
        buffer[--k] = char16_t(u'0' + u);
    }
    if (n < 0)
        buffer[--k] = u'-';
    return QStringView(buffer + k, 21 - k);
}
} // namespace

QVariant TextoComoNumero(QStringView texto)
{
    qint64 i = 0;
    double d = 0;
    switch (LerNumero(texto, i, d)) {
    case TTipoValor::Inteiro: return QVariant(i);
    case TTipoValor::Real: return QVariant(d);
    default: return {};
    }
}

QString NumeroComoTexto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    return RealComoTexto(v.toDouble());
}

void TLinhaRetorno::SetText(TColunaRetorno c, QStringView texto)
{
    const TDefColunaRetorno &def = ColunasRetorno()[size_t(c)];
    switch (def.Tipo) {
    case TTipoColunaRetorno::Texto: {
        const QStringView cortado = texto.size() > def.Tamanho ? texto.left(def.Tamanho) : texto;
        const qsizetype inicio = usados_, tamanho = cortado.size();
        acrescenta(cortado);
        Celula &v = set(c, TTipoValor::Texto);
        v.inicio = qint32(inicio);
        v.tamanho = qint32(tamanho);
        v.fora = nullptr;
        break;
    }
    case TTipoColunaRetorno::Numero: SetNumberText(c, texto); break;
    case TTipoColunaRetorno::Data: throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    }
}

void TLinhaRetorno::guardaVistas()
{
    for (size_t c = 0; c < celulas_.size(); ++c) {
        Celula &v = celulas_[c];
        if (!Touched(TColunaRetorno(c)) || v.tipo != TTipoValor::Texto || !v.fora)
            continue;
        const qsizetype inicio = usados_;
        acrescenta(QStringView(v.fora, v.tamanho));
        v.inicio = qint32(inicio);
        v.fora = nullptr;
    }
}

void TLinhaRetorno::acrescenta(QStringView texto)
{
    const qsizetype n = texto.size();
    if (usados_ + n > qsizetype(textos_.size())) {
        // The text may be a view of this row's own buffer: it moves with it.
        const char16_t *base = textos_.data();
        const std::less<const char16_t *> antes;
        const bool proprio = !antes(texto.utf16(), base) && antes(texto.utf16(), base + textos_.size());
        const qsizetype desde = proprio ? texto.utf16() - base : 0;
        textos_.resize(std::max(textos_.size() * 2, size_t(usados_ + n)));
        if (proprio)
            texto = QStringView(textos_.data() + desde, n);
    }
    if (n)
        std::memcpy(textos_.data() + usados_, texto.utf16(), size_t(n) * sizeof(char16_t));
    usados_ += n;
}

void TLinhaRetorno::SetNumberText(TColunaRetorno c, QStringView texto)
{
    // Digits alone, as a field mostly is, and no more than a whole number holds: read in
    // one pass, as LerNumero reads them.
    if (!texto.isEmpty() && texto.size() <= 18) {
        qint64 v = 0;
        qsizetype k = 0;
        for (; k < texto.size(); ++k) {
            const char16_t u = texto[k].unicode();
            if (u < u'0' || u > u'9')
                break;
            v = v * 10 + (u - u'0');
        }
        if (k == texto.size()) {
            SetNumber(c, v);
            return;
        }
    }
    qint64 i = 0;
    double d = 0;
    const TTipoValor tipo = LerNumero(texto, i, d);
    Celula &v = set(c, tipo);
    if (tipo == TTipoValor::Inteiro)
        v.i = i;
    else
        v.d = d;
}

void TLinhaRetorno::SetNumberAsText(TColunaRetorno c, const QVariant &v)
{
    // A null QVariant has no type: whole numbers are not null.
    const int tipo = v.typeId();
    if (tipo == QMetaType::LongLong || tipo == QMetaType::Int) {
        // Read as the type it holds (no conversion call).
        const qint64 n = tipo == QMetaType::LongLong ? *static_cast<const qlonglong *>(v.constData())
                                                     : *static_cast<const int *>(v.constData());
        switch (ColunasRetorno()[size_t(c)].Tipo) {
        case TTipoColunaRetorno::Numero:
            // The text of up to 18 digits reads back as the same whole number.
            if (n > -1000000000000000000LL && n < 1000000000000000000LL) {
                SetNumber(c, n);
                return;
            }
            break;
        case TTipoColunaRetorno::Texto: {
            char16_t digitos[21];
            SetText(c, DigitosDe(n, digitos));
            return;
        }
        case TTipoColunaRetorno::Data: break;
        }
    }
    SetText(c, NumeroComoTexto(v));
}

void TLinhaRetorno::SetDate(TColunaRetorno c, const QDate &d)
{
    if (d.isValid())
        set(c, TTipoValor::Dia).d = double(DiaZero.daysTo(d));
    else
        set(c, TTipoValor::Nulo);
}

QVariant TLinhaRetorno::Value(TColunaRetorno c) const
{
    const Celula &v = celulas_[size_t(c)];
    switch (Tipo(c)) {
    case TTipoValor::Inteiro: return QVariant(v.i);
    case TTipoValor::Real: return QVariant(v.d);
    case TTipoValor::Texto: return QVariant(Texto(c).toString());
    case TTipoValor::Dia:
        // Wall-clock midnight without a zone (UTC), as the data layer holds dates: a
        // midnight that daylight saving skips on the workstation stays that day's midnight.
        return QVariant(QDateTime(DiaZero.addDays(qint64(v.d)), QTime(0, 0), Qt::UTC));
    case TTipoValor::Nulo: break;
    }
    return {};
}

QString TLinhaRetorno::AsString(TColunaRetorno c) const
{
    const TTipoValor tipo = Tipo(c);
    if (tipo == TTipoValor::Nulo)
        return {};
    switch (ColunasRetorno()[size_t(c)].Tipo) {
    case TTipoColunaRetorno::Texto: return tipo == TTipoValor::Texto ? Texto(c).toString() : Value(c).toString();
    case TTipoColunaRetorno::Numero:
        if (tipo == TTipoValor::Inteiro)
            return QString::number(Inteiro(c));
        return tipo == TTipoValor::Real ? RealComoTexto(Real(c)) : NumeroComoTexto(Value(c));
    case TTipoColunaRetorno::Data: return Value(c).toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    }
    return {};
}

qsizetype TLinhaRetorno::EscreveTexto(TColunaRetorno c, char16_t *destino, qsizetype espaco) const
{
    auto escreve = [&](QStringView v) {
        const qsizetype n = std::min(v.size(), espaco);
        if (n > 0)
            std::memcpy(destino, v.utf16(), size_t(n) * sizeof(char16_t));
        return std::max(n, qsizetype(0));
    };
    switch (Tipo(c)) {
    case TTipoValor::Nulo: return 0;
    case TTipoValor::Texto:
        if (ColunasRetorno()[size_t(c)].Tipo == TTipoColunaRetorno::Texto)
            return escreve(Texto(c));
        break;
    case TTipoValor::Inteiro:
        if (ColunasRetorno()[size_t(c)].Tipo == TTipoColunaRetorno::Numero) {
            // Digits of a whole number, without a text of their own.
            char16_t digitos[21];
            return escreve(DigitosDe(Inteiro(c), digitos));
        }
        break;
    default: break;
    }
    return escreve(AsString(c));
}
