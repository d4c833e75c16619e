/*
 * Holds PIX keys to the form their type code asks for, in two stages. While a key is typed, a
 * length limit and a key filter shape the text; when it is left, ValidaChavePix picks the check by
 * type and hands back a refusal or nothing. No state is kept between calls, so ValidaChavePix
 * relies on nothing the filter did and tests the whole key itself.
 */
#include "paymethod/chave_pix.h"

#include "platform/text/checkdoc.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

constexpr char16_t Backspace = 8;

TRecusaCodigo Erro(const QString &Mensagem)
{
    return {Mensagem, mtError};
}

// The area codes of Brazil's numbering plan.
bool DddValido(int Ddd)
{
    // Gaps such as 20 or 23 are refused. The search is linear, so the order of the list does not
    // matter.
    static const int ddds[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33,
                               34, 35, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55,
                               61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74, 75, 77, 79, 81, 82,
                               83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    return std::find(std::begin(ddds), std::end(ddds), Ddd) != std::end(ddds);
}

// A phone key is a mobile number: +55, the area code, 9 and eight digits.
bool TelefoneValido(const QString &Chave)
{
    // The pattern takes any two digits as the area code, so DddValido must follow. +5511912345678
    // captures 11 and has 14 characters, the limit TamanhoMaximoChavePix gives a phone.
    static const QRegularExpression forma(QStringLiteral("^\\+55([0-9]{2})9[0-9]{8}$"));
    const QRegularExpressionMatch m = forma.match(Chave);
    return m.hasMatch() && DddValido(m.captured(1).toInt());
}

bool EmailValido(const QString &Chave)
{
    // name@domain.tld: the name of the characters an address may hold, each label of the
    // domain letters, digits and inner hyphens, at most 63 of them.
    static const QRegularExpression forma(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$"));
    return forma.match(Chave).hasMatch();
}

bool AleatoriaValida(const QString &Chave)
{
    static const QRegularExpression forma(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return forma.match(Chave).hasMatch();
}

} // namespace

QString TipoChavePixDoItem(int ItemIndex)
{
    // Index 2 gives "03": the zero padding is what makes the result equal to the TipoChave
    // constants.
    if (ItemIndex < 0)
        return QString();
    return QStringLiteral("%1").arg(ItemIndex + 1, 2, 10, QLatin1Char('0'));
}

int TamanhoMaximoChavePix(const QString &TipoChave)
{
    if (TipoChave == TipoChaveTelefone || TipoChave == TipoChaveCpfCnpj)
        return 14;
    if (TipoChave == TipoChaveEmail)
        return 77;
    return 40;
}

bool FiltraTeclaChavePix(const QString &TipoChave, QString &Texto, char16_t &Key)
{
    if (TipoChave != TipoChaveTelefone && TipoChave != TipoChaveCpfCnpj)
        return false;
    if (Key != Backspace && (Key < u'0' || Key > u'9')) {
        Key = 0;
        return false;
    }
    // With "1" in the memo and 2 typed, Texto becomes "+551" and the key then makes it "+5512".
    // The text is by then longer than one character, so the prefix is not added twice.
    if (TipoChave == TipoChaveTelefone && Texto.size() == 1 && SomenteDigitos(Texto)) {
        Texto = QStringLiteral("+55") + Texto;
        return true;
    }
    return false;
}

TVerificacaoCodigo ValidaChavePix(const QString &TipoChave, const QString &Chave)
{
    // Blanks around the key are ignored by the check, but the caller's text keeps them.
    const QString chave = Chave.trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    if (TipoChave == TipoChaveTelefone) {
        if (!TelefoneValido(chave))
            return Erro(QStringLiteral("O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar."));
    } else if (TipoChave == TipoChaveEmail) {
        if (!chave.contains(QLatin1Char('@')) || chave.size() > TamanhoMaximoChavePix(TipoChaveEmail) ||
            !EmailValido(chave))
            return Erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    } else if (TipoChave == TipoChaveCpfCnpj) {
        if (chave.size() != 11 && chave.size() != 14)
            return Erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
        // The length picks the routine, 11 for CPF and 14 for CNPJ. SomenteDigitos goes first, so
        // the routines are handed digits alone.
        const bool valido =
            SomenteDigitos(chave) && (chave.size() == 11 ? TCheckCPF::IsValid(chave) : TCheckCGC::IsValid(chave));
        if (!valido)
            return Erro(
                QStringLiteral("Tipo Chave CPF/CNPJ com dígitos verificadores incorretos!\r\nFavor verificar."));
    } else if (TipoChave == TipoChaveAleatoria) {
        if (!AleatoriaValida(chave))
            return Erro(QStringLiteral("O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar."));
    }
    return std::nullopt;
}
