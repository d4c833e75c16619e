// PIX keys of every type, valid and not: a CPF/CNPJ key by its check digits, the other
// types by their form; and what the key memo lets through while typing.
//
// CPF 111.444.777-35 and CNPJ 11.222.333/0001-81 are the usual worked examples of the
// two registers; their digits by hand: CPF 1,1,1,4,4,4,7,7,7 x 10..2 = 162, 162 mod 11 =
// 8 -> 3; with the 3, x 11..2 = 204, mod 11 = 6 -> 5. CNPJ 112223330001 x 5,4,3,2,9..2 =
// 102, mod 11 = 3 -> 8; with the 8, x 6,5,4,3,2,9..2 = 120, mod 11 = 10 -> 1. The random
// key is the identifier the UUID standard (RFC 4122) shows.
#include "paymethod/chave_pix.h"

#include <gtest/gtest.h>

namespace {

const QString Email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
const QString Telefone = QStringLiteral("O padrão do Tipo Chave Telefone está incorreto\r\nFavor verificar.");
const QString Tamanho = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
const QString Digitos = QStringLiteral("Tipo Chave CPF/CNPJ com dígitos verificadores incorretos!\r\nFavor verificar.");
const QString Aleatoria = QStringLiteral("O padrão do Tipo Chave Aleatória está incorreto\r\nFavor verificar.");

struct Caso {
    const char *tipo;
    const char *chave;
    QString mensagem; // empty: accepted
};

TEST(ChavePix, KeysOfEveryType)
{
    const Caso casos[] = {
        // "01" Telefone: a mobile number, +55, an area code in use, 9 and eight digits.
        {"01", "+5511987654321", {}},
        {"01", "+5599912345678", {}},
        {"01", "+556132221234", Telefone}, // a landline
        {"01", "+5561932221234", {}},
        {"01", "+5520987654321", Telefone}, // 20 is no area code
        {"01", "+5510987654321", Telefone},
        {"01", "+5511887654321", Telefone},   // eight digits after the area code but not a 9
        {"01", "+55119876543", Telefone},     // a digit short
        {"01", "+551198765432101", Telefone}, // two too many
        {"01", "11987654321", Telefone},      // pasted without +55
        {"01", "+5501987654321", Telefone},   // no area code begins with 0
        {"01", "+551198765432a", Telefone},
        {"01", "+1 2025550123", Telefone},
        // "02" E-mail.
        {"02", "fulano.tal@empresa.com.br", {}},
        {"02", "FULANO.TAL@EMPRESA.COM.BR", {}}, // as the memo keeps it, upper case
        {"02", "contas+pagar@fornecedor-sul.ind.br", {}},
        {"02", "  fulano@empresa.com  ", {}},
        {"02", "fulano.empresa.com", Email},
        {"02", "fulano@", Email},
        {"02", "@empresa.com", Email},
        {"02", "fulano@empresa", Email},
        {"02", "ful ano@empresa.com", Email},
        {"02", "a@b@empresa.com", Email},
        {"02", "fulano@-empresa.com", Email},
        // "03" CPF/CNPJ: 11 or 14 digits that check.
        {"03", "11144477735", {}},
        {"03", "11222333000181", {}},
        {"03", "11144477736", Digitos},
        {"03", "11222333000180", Digitos},
        {"03", "11111111111", Digitos}, // all digits equal
        {"03", "111.444.777-35", Digitos},
        {"03", "111444777350", Tamanho},
        {"03", "1114447773", Tamanho},
        {"03", "112223330001810", Tamanho},
        // "04" Chave Aleatória.
        {"04", "123e4567-e89b-12d3-a456-426614174000", {}},
        {"04", "123E4567-E89B-12D3-A456-426614174000", {}},
        {"04", "123e4567e89b12d3a456426614174000", Aleatoria},
        {"04", "123e4567-e89b-12d3-a456-42661417400g", Aleatoria},
        {"04", "123e4567-e89b-12d3-a456-4266141740001", Aleatoria},
        // "05" Dados Bancários and no type: nothing to check.
        {"05", "ag 1234 cc 56789-0", {}},
        {"", "qualquer coisa", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.chave + "'");
        const TVerificacaoCodigo v = ValidaChavePix(QString::fromLatin1(c.tipo), QString::fromLatin1(c.chave));
        EXPECT_EQ(v ? v->Mensagem : QString(), c.mensagem);
        if (v) {
            EXPECT_EQ(v->Tipo, mtError);
        }
    }
    // An e-mail key is at most 77 characters, as the memo takes it; a longer one stored
    // before is refused too.
    const QString dominio = QStringLiteral("@fornecedor.com.br"); // 18 characters
    EXPECT_FALSE(ValidaChavePix(TipoChaveEmail, QString(59, u'a') + dominio));
    const TVerificacaoCodigo longa = ValidaChavePix(TipoChaveEmail, QString(60, u'a') + dominio);
    ASSERT_TRUE(longa);
    EXPECT_EQ(longa->Mensagem, Email);
    // An empty or blank key passes whatever its type.
    for (const QString &tipo : {TipoChaveTelefone, TipoChaveEmail, TipoChaveCpfCnpj, TipoChaveAleatoria})
        for (const QString &chave : {QString(), QStringLiteral("   ")})
            EXPECT_FALSE(ValidaChavePix(tipo, chave)) << tipo.toStdString();
}

TEST(ChavePix, LengthsAndTypeCodes)
{
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChaveTelefone), 14);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChaveEmail), 77);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChaveCpfCnpj), 14);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChaveAleatoria), 40);
    EXPECT_EQ(TamanhoMaximoChavePix(TipoChaveDadosBancarios), 40);
    EXPECT_EQ(TamanhoMaximoChavePix(QString()), 40);
    EXPECT_EQ(TipoChavePixDoItem(0), QStringLiteral("01"));
    EXPECT_EQ(TipoChavePixDoItem(4), QStringLiteral("05"));
    EXPECT_EQ(TipoChavePixDoItem(-1), QString());
}

// Types one key into a memo holding Texto, as the memo's key press would.
QString Digita(const QString &Tipo, QString Texto, char16_t Tecla)
{
    FiltraTeclaChavePix(Tipo, Texto, Tecla);
    if (Tecla == 8)
        Texto.chop(1);
    else if (Tecla != 0)
        Texto += QChar(Tecla);
    return Texto;
}

TEST(ChavePix, KeyPressFilter)
{
    // Two 1s typed into an empty phone key give +5511; a letter is dropped.
    QString t = Digita(TipoChaveTelefone, QString(), u'1');
    EXPECT_EQ(t, QStringLiteral("1"));
    t = Digita(TipoChaveTelefone, t, u'1');
    EXPECT_EQ(t, QStringLiteral("+5511"));
    EXPECT_EQ(Digita(TipoChaveTelefone, t, u'a'), QStringLiteral("+5511"));
    EXPECT_EQ(Digita(TipoChaveTelefone, t, u'+'), QStringLiteral("+5511"));
    EXPECT_EQ(Digita(TipoChaveTelefone, t, 8), QStringLiteral("+551"));
    // The prefix comes only after a lone digit.
    EXPECT_EQ(Digita(TipoChaveTelefone, QStringLiteral("+"), u'1'), QStringLiteral("+1"));
    QString um = QStringLiteral("1");
    char16_t k = u'9';
    EXPECT_TRUE(FiltraTeclaChavePix(TipoChaveTelefone, um, k));
    EXPECT_EQ(um, QStringLiteral("+551"));
    // CPF/CNPJ: digits and backspace only, no prefix.
    EXPECT_EQ(Digita(TipoChaveCpfCnpj, QStringLiteral("1"), u'1'), QStringLiteral("11"));
    EXPECT_EQ(Digita(TipoChaveCpfCnpj, QStringLiteral("11"), u'.'), QStringLiteral("11"));
    EXPECT_EQ(Digita(TipoChaveCpfCnpj, QStringLiteral("11"), u'-'), QStringLiteral("11"));
    // E-mail, random key and no type: every key goes in.
    EXPECT_EQ(Digita(TipoChaveEmail, QStringLiteral("f"), u'@'), QStringLiteral("f@"));
    EXPECT_EQ(Digita(TipoChaveAleatoria, QStringLiteral("1"), u'-'), QStringLiteral("1-"));
    EXPECT_EQ(Digita(QString(), QStringLiteral("1"), u'x'), QStringLiteral("1x"));
}

} // namespace
