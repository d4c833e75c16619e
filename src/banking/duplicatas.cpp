/*
 * Formats CNPJ and CPF numbers and lays out the Kastelmor form as fixed lines of text. A caller
 * builds one list of lines per duplicata and hands all the lists over together to get the bytes of
 * the file. Positions on the form are made only of line indexes and leading blanks, so changing
 * either moves the print.
 */
#include "banking/duplicatas.h"

#include "banking/u_impressao_cheque_drobana.h"

#include "platform/exceptions.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/text/extenso.h"

namespace {
// The digits read as a 64-bit number, written back with Tamanho digits.
QString Digitos(const QString &Texto, int Tamanho, const char *Nome)
{
    QString d;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    bool ok = false;
    // Up to 18 digits always fit a 64-bit number. A longer text, or one without digits, leaves ok
    // false and raises the error.
    const qint64 n = d.size() <= 18 ? d.toLongLong(&ok) : 0;
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um %2 válido.").arg(Texto, QLatin1String(Nome)));
    // Zeros are added on the left up to Tamanho: 191 with 14 becomes 00000000000191.
    return QStringLiteral("%1").arg(n, Tamanho, 10, QLatin1Char('0'));
}

QString Brancos(int N)
{
    return QString(N, QLatin1Char(' '));
}

QString Data(const QDate &D)
{
    return D.toString(QStringLiteral("dd/MM/yyyy"));
}

const char kCondensado[] = "\x1b\x0f";
const char kCondensadoFim[] = "\x1b\x12";
} // namespace

QString FormataCNPJ(const QString &Texto)
{
    const QString d = Digitos(Texto, 14, "CNPJ");
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
}

QString FormataCPF(const QString &Texto)
{
    const QString d = Digitos(Texto, 11, "CPF");
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

QStringList LinhasDuplicataKastelmor(const TDuplicataKastelmor &D, TExtenso &Extenso1)
{
    // Lines not assigned below stay empty but still advance the paper.
    QStringList l(36);
    l[0] = QString::fromLatin1(kCondensado);
    l[5] = Brancos(90) + Data(D.DataEmissao);
    l[9] = Brancos(38) + QStringLiteral("%1").arg(D.NotaSaida, 6, 10, QLatin1Char('0')) + Brancos(17) +
        FormatFloatBR(QStringLiteral("###,###,##0.00"), D.Valor) + Brancos(17) + D.NumeroTitulo + Brancos(9) +
        Data(D.DataVencimento);
    l[16] = Brancos(47) + D.RazaoSocial;
    l[17] = Brancos(47) + D.Endereco;
    l[18] = Brancos(47) + D.Descricao.trimmed() + Brancos(54) + D.Uf;
    l[19] = Brancos(47) + D.Descricao + QStringLiteral(" - ") + D.Uf + Brancos(43) + D.Cep;
    l[20] = Brancos(47) + D.Endereco;
    l[21] = Brancos(47) + D.Cgc + Brancos(43) + D.InscricaoEstadual;
    Extenso1.Value = D.Valor;
    const QString extenso = Extenso1.Text().toUpper();
    for (qsizetype i = 0; i < 3; ++i)
        l[24 + i] = Brancos(47) + extenso.mid(90 * i, 90);
    return l;
}

QByteArray ArquivoDuplicatasKastelmor(const QList<QStringList> &Duplicatas)
{
    // Lines of text in Windows-1252 with CR LF, as the cheque copies are written.
    QList<QStringList> blocos = Duplicatas;
    // The closing code is a block of its own, added to a copy so that the caller's list stays as
    // it was.
    blocos << QStringList{QString::fromLatin1(kCondensadoFim)};
    return ArquivoCopiasCheque(blocos);
}
