#include "paymethod/chave_pix.h"

#include "platform/text/checkdoc.h"

#include <QRegularExpression>

namespace {

constexpr char16_t Backspace = 8;

TRecusaCodigo Erro(const QString &Mensagem)
{
    return {Mensagem, mtError};
}

bool TelefoneValido(const QString &Chave)
{
    static const QRegularExpression forma(QStringLiteral("^\\+55[1-9]{2}[0-9]{8,9}$"));
    return forma.match(Chave).hasMatch();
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
    if (TipoChave == TipoChaveTelefone && Texto.size() == 1 && SomenteDigitos(Texto)) {
        Texto = QStringLiteral("+55") + Texto;
        return true;
    }
    return false;
}

TVerificacaoCodigo ValidaChavePix(const QString &TipoChave, const QString &Chave)
{
    const QString chave = Chave.trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    if (TipoChave == TipoChaveTelefone) {
        if (!TelefoneValido(chave))
            return Erro(QStringLiteral("O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar."));
    } else if (TipoChave == TipoChaveEmail) {
        if (!chave.contains(QLatin1Char('@')) || !EmailValido(chave))
            return Erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    } else if (TipoChave == TipoChaveCpfCnpj) {
        if (chave.size() != 11 && chave.size() != 14)
            return Erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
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
