#include "core/u_funcoes.h"

#include "platform/exceptions.h"

#include <array>

namespace {

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The single-character text-to-number conversion: a non-digit is the same
// conversion error the number routines raise, so callers catch one exception type.
int DigitoDe(const QString &Texto, qsizetype Indice)
{
    const QChar c = Texto.at(Indice);
    if (!EhDigito(c))
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(c));
    return c.unicode() - '0';
}

// Digits of positions 1 to N, indexed by position; positions past the end are 0.
template <int N>
std::array<int, N + 1> Posicoes(const QString &Texto)
{
    std::array<int, N + 1> d{};
    for (int p = 1; p <= N && p <= Texto.size(); ++p)
        d[p] = DigitoDe(Texto, p - 1);
    return d;
}

// Modulo-11 general digit of a 44-position boleto bar code, position 5 skipped.
int DigitoGeralBoleto(const std::array<int, 45> &d)
{
    int soma = 0;
    int peso = 2;
    for (int p = 44; p >= 1; --p) {
        if (p == 5)
            continue;
        soma += d[p] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Modulo-10 digit of positions [inicio, fim] of a typed line, weight 2 at the end.
int DigitoCampoLinha(const std::array<int, 48> &d, int inicio, int fim)
{
    int soma = 0;
    int peso = 2;
    for (int p = fim; p >= inicio; --p) {
        const int produto = d[p] * peso;
        soma += produto >= 10 ? produto / 10 + produto % 10 : produto;
        peso = peso == 2 ? 1 : 2;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

QString DigitosZeros(const QString &Texto, int Largura)
{
    // Read as a whole number: leading zeros go, every other digit stays exact.
    const QString d = SomenteNumeros(Texto);
    qsizetype inicio = 0;
    while (inicio < d.size() && d.at(inicio) == QLatin1Char('0'))
        ++inicio;
    return PreencheZerosEsquerda(d.mid(inicio), Largura);
}

// Replacement of each character of the accent table; 0 means "unchanged".
char16_t TrocaAcento(char16_t c)
{
    static const std::array<char16_t, 256> latin1 = [] {
        std::array<char16_t, 256> t{};
        auto faixa = [&t](char16_t de, char16_t ate, char16_t para) {
            for (char16_t c = de; c <= ate; ++c)
                t[c] = para;
        };
        for (char16_t c : {u'"', u'\'', u'\u00A3', u'\u00A4', u'\u00A9', u'\u00AC', u'\u00B1', u'\u00B6', u'\u00BC',
                           u'\u00BD', u'\u00BE', u'\u00BF', u'\u00DE', u'\u00F7', u'\u00FE'})
            t[c] = u' ';
        faixa(0xC0, 0xC6, u'A');
        t[0xC7] = u'C';
        t[0xD0] = u'D';
        faixa(0xC8, 0xCB, u'E');
        t[0xA1] = u'I';
        faixa(0xCC, 0xCF, u'I');
        t[0xD1] = u'N';
        faixa(0xD2, 0xD6, u'O');
        t[0xD8] = u'O';
        faixa(0xD9, 0xDB, u'U');
        t[0xDD] = u'Y';
        t[0xA6] = u'a';
        t[0xAA] = u'a';
        faixa(0xE0, 0xE6, u'a');
        t[0xDF] = u'b';
        t[0xA2] = u'c';
        t[0xE7] = u'c';
        faixa(0xE8, 0xEB, u'e');
        faixa(0xEC, 0xEF, u'i');
        t[0xF1] = u'n';
        t[0xA7] = u'o';
        t[0xB0] = u'o';
        t[0xBA] = u'o';
        faixa(0xF2, 0xF6, u'o');
        t[0xF8] = u'o';
        t[0xB5] = u'u';
        faixa(0xF9, 0xFB, u'u');
        t[0xA5] = u'y';
        t[0xFD] = u'y';
        t[0xFF] = u'y';
        t[0xB2] = u'2';
        t[0xB3] = u'3';
        return t;
    }();
    if (c < 256)
        return latin1[c];
    switch (c) {
    case 0x0152: return u'R';
    case 0x0153:
    case 0x0160: return u'S';
    case 0x0178: return u'Y';
    case 0x017D: return u'Z';
    case 0x017E: return u'z';
    case 0x0192: return u'f';
    case 0x201D:
    case 0x2020:
    case 0x2021: return u' ';
    default: return 0;
    }
}

} // namespace

QString SomenteNumeros(const QString &Texto)
{
    QString r;
    SomenteNumeros(Texto, r);
    return r;
}

void SomenteNumeros(QStringView Texto, QString &Em)
{
    Em.resize(Texto.size());
    QChar *d = Em.data();
    qsizetype n = 0;
    for (QChar c : Texto)
        if (EhDigito(c))
            d[n++] = c;
    Em.resize(n);
}

QString TiraEspacosDireita(const QString &Texto)
{
    qsizetype fim = Texto.size();
    while (fim > 0 && Texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return Texto.left(fim);
}

QString TiraEspacosEsquerda(const QString &Texto)
{
    qsizetype inicio = 0;
    while (inicio < Texto.size() && Texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    return Texto.mid(inicio);
}

QString TiraEspacos(const QString &Texto)
{
    return TiraEspacosEsquerda(TiraEspacosDireita(Texto));
}

QString TiraControles(const QString &Texto)
{
    qsizetype inicio = 0;
    qsizetype fim = Texto.size();
    while (inicio < fim && Texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && Texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return Texto.mid(inicio, fim - inicio);
}

QString Replica(QChar Caractere, int Quantidade)
{
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString Espacos(int Quantidade)
{
    return Replica(QLatin1Char(' '), Quantidade);
}

QString PreencheEspacosEsquerda(const QString &Texto, int Tamanho)
{
    const QString t = TiraEspacos(Texto);
    return Espacos(Tamanho - int(qMin<qsizetype>(t.size(), Tamanho))) + t;
}

QString PreencheZerosEsquerda(const QString &Texto, int Tamanho)
{
    const QString t = TiraEspacos(Texto);
    return Replica(QLatin1Char('0'), Tamanho - int(qMin<qsizetype>(t.size(), Tamanho))) + t;
}

QString NomeMes(int Mes)
{
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (Mes < 1 || Mes > 12)
        return QString();
    return QString::fromUtf8(nomes[Mes - 1]);
}

TDataHoraDecodificada DecodificaDataHora(const QDateTime &DataHora)
{
    TDataHoraDecodificada r;
    if (!DataHora.isValid())
        return r;
    const QDate d = DataHora.date();
    const QTime t = DataHora.time();
    r.Ano = std::uint16_t(d.year());
    r.Mes = std::uint16_t(d.month());
    r.Dia = std::uint16_t(d.day());
    r.Hora = std::uint16_t(t.hour());
    r.Minuto = std::uint16_t(t.minute());
    r.Segundo = std::uint16_t(t.second());
    r.Milissegundo = std::uint16_t(t.msec());
    return r;
}

QString RemoveAcentos(const QString &Texto)
{
    QString r = Texto;
    for (QChar &c : r) {
        const char16_t troca = TrocaAcento(c.unicode());
        if (troca)
            c = QChar(troca);
    }
    return r;
}

QString DigitosZeros14(const QString &Texto)
{
    return DigitosZeros(Texto, 14);
}

QString DigitosZeros8(const QString &Texto)
{
    return DigitosZeros(Texto, 8);
}

QString SubstituiCaractere(const QString &Texto, QChar De, QChar Para)
{
    QString r = Texto;
    return r.replace(De, Para);
}

bool ValidaCodBarBoleto(const QString &CodBar)
{
    if (CodBar.size() > 44)
        return false;
    const auto d = Posicoes<44>(CodBar);
    // Without position 5 there is no digit to compare.
    if (CodBar.size() < 5)
        return false;
    return d[5] == DigitoGeralBoleto(d);
}

bool ValidaLinhaDigitavel(const QString &Linha)
{
    if (Linha.size() > 47)
        return false;
    const auto d = Posicoes<47>(Linha);
    // Field 3's digit sits at position 32; a shorter line cannot carry it.
    if (Linha.size() < 32)
        return false;
    return d[10] == DigitoCampoLinha(d, 1, 9) && d[21] == DigitoCampoLinha(d, 11, 20) &&
        d[32] == DigitoCampoLinha(d, 22, 31);
}

int DigitoCodBarBoleto(const QString &CodBar)
{
    // Trim blanks and control characters, then cut or zero-fill to 44.
    const QString t = TiraControles(CodBar).left(44);
    std::array<int, 45> d{};
    for (int p = 1; p <= t.size(); ++p) {
        const QChar c = t.at(p - 1);
        d[p] = EhDigito(c) ? c.unicode() - '0' : 0;
    }
    return DigitoGeralBoleto(d);
}

void DigitoContaBradesco(const QString &Numero, QString &Digito)
{
    // Weights 2, 7, 6, 5, 4, 3, 2 from the left over seven positions are the
    // cycle 2..7 from the right; a longer number continues the cycle instead of
    // losing its first digits.
    const QString n = PreencheZerosEsquerda(Numero, 7);
    int soma = 0;
    int peso = 2;
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        soma = (soma + DigitoDe(n, i) * peso) % 11;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    Digito = QString::number(r <= 1 ? 0 : 11 - r);
}

int CalculaDigitoModulo(const QString &Numero, int Modulo)
{
    if (Modulo != 10 && Modulo != 11)
        return 0;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Numero.size() - 1; i >= 0; --i) {
        const QChar c = Numero.at(i);
        if (!EhDigito(c))
            continue;
        const int produto = (c.unicode() - '0') * peso;
        if (Modulo == 10) {
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
        soma %= Modulo; // the remainder is all that matters; keeps any length safe
    }
    const int r = soma % Modulo;
    if (Modulo == 10)
        return r == 0 ? 0 : 10 - r;
    return r <= 1 ? 0 : 11 - r;
}
