// Every bar-code type the demo ships, cut by its own field layouts: a boleto entered as its
// typed line fills the record's columns as the same boleto entered as its bar code does.
//
// One boleto per issuing bank, due 28/12/2026 (factor 1674, counted from 22/02/2025) but
// for the second Itaú one: its general digit by modulus 11 over the other 43 digits, each
// block of the typed line closed by its modulus-10 digit. The Itaú free fields are
// carteira, nosso número and its digit over agency, account, carteira and number, agency,
// account and their digit, "000".
#include "core/session/core_session.h"
#include "registro_modalidade.h"

#include "paymethod/grade_campos_boleto.h"
#include "platform/data/tfield.h"

#include <map>
#include <string>

namespace {

struct Boleto {
    int Banco;
    const char *Codigo, *Linha;
};

const Boleto kBoletos[] = {
    {1, "00193167400001500000000002345678912345678917", "00190000090234567891223456789173316740000150000"},
    {237, "23796167400000963803381090000042198700541270", "23793381029000004219387005412702616740000096380"},
    // Carteira 109, nosso número 52874013 at agency 0912, account 45678.
    {341, "34191167400002718401095287401380912456787000", "34191095298740138091724567870001116740000271840"},
    // Carteira 632, nosso número 71015300: the line whose number came out as 01530071.
    {341, "34191332283814442246327101530094700980588577", "34196327100153009470309805885770133228381444224"},
    {422, "42298167400001250007004231234567001234567892", "42297004243123456700112345678929816740000125000"},
    {33, "03392167400000330159447100100000012345670101", "03399447120010000001723456701012216740000033015"},
    {104, "10499167400000189901234567890123456789012345", "10491234566789012345767890123457916740000018990"},
    {356, "35698167400000770500552371946520000012345671", "35690552337194652000500123456717816740000077050"},
    {399, "39992167400000890500456123456700000000012342", "39990456142345670000600000123422216740000089050"},
    {409, "40996167400000450005123456700000012345678900", "40995123475670000001323456789009616740000045000"},
    {745, "74592167400002000003001123456789000000012345", "74593001122345678900900000123455216740000200000"},
};

class LayoutsDemo : public Synced {
protected:
    // The record's columns a layout names, as text, after the code was cut by the type.
    std::map<std::string, std::string> Corta(int Tipo, const QString &Codigo, int Forma, const QStringList &Colunas)
    {
        auto r = NovoRegistroModalidade();
        r->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsInteger(Tipo);
        const TVerificacaoCodigo recusa = CortaCodigoBoleto(r.get(), Codigo, Forma);
        EXPECT_FALSE(recusa) << (recusa ? recusa->Mensagem.toStdString() : std::string());
        std::map<std::string, std::string> v;
        for (const QString &c : Colunas)
            v[c.toStdString()] = r->FieldByName(c)->AsString().toStdString();
        return v;
    }
};

TEST_F(LayoutsDemo, EveryDemoTypeCutsATypedLineAsItsOwnBarCode)
{
    const SqlResult tipos = Db.Session()->Execute(
        QStringLiteral("SELECT ID_TIPO_CODBAR, CODIGO_BANCO FROM KORVA_FIN.TIPO_CODBAR ORDER BY ID_TIPO_CODBAR"));
    ASSERT_FALSE(tipos.Rows.isEmpty());
    for (const auto &t : tipos.Rows) {
        const int tipo = t[0].toInt(), banco = t[1].toInt();
        SCOPED_TRACE(QStringLiteral("type %1 of bank %2").arg(tipo).arg(banco).toStdString());
        QStringList colunas;
        for (const auto &c : Db.Session()
                                 ->Execute(QStringLiteral("SELECT DISTINCT NOME_CAMPO FROM KORVA_FIN.CONFIG_BOLETO "
                                                          "WHERE ID_TIPO_CODBAR = :T"),
                                           {{QStringLiteral("T"), ftInteger, tipo}})
                                 .Rows)
            colunas << c[0].toString().trimmed();
        EXPECT_FALSE(colunas.isEmpty());
        int boletos = 0;
        for (const Boleto &b : kBoletos) {
            if (b.Banco != banco)
                continue;
            ++boletos;
            SCOPED_TRACE(b.Codigo);
            const auto doCodigo = Corta(tipo, QLatin1String(b.Codigo), LayoutCodigoBarra, colunas);
            EXPECT_EQ(Corta(tipo, QLatin1String(b.Linha), LayoutLinhaDigitavel, colunas), doCodigo);
            // The whole free field comes out of the bar code itself.
            if (doCodigo.count("CAMPO_LIVRE")) {
                EXPECT_EQ(doCodigo.at("CAMPO_LIVRE"), std::string(b.Codigo).substr(19));
            }
        }
        EXPECT_GT(boletos, 0) << "no boleto of this bank in the table";
    }
}

// Itaú's "carteira e nosso número" type, typed as the line: the number in the order it
// stands in the bar code (positions 23-30), the carteira before it.
TEST_F(LayoutsDemo, ItauCarteiraAndNossoNumeroFromItsTypedLine)
{
    const QVariant tipo = Db.Session()
                              ->Execute(QStringLiteral("SELECT ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE "
                                                       "CODIGO_BANCO = 341 AND DESCRICAO LIKE '%nosso numero%'"))
                              .Rows.value(0)
                              .value(0);
    ASSERT_TRUE(tipo.isValid());
    const QStringList colunas{QStringLiteral("CARTEIRA"), QStringLiteral("NOSSO_NUMERO")};
    const struct {
        const char *Linha, *Carteira, *NossoNumero;
    } casos[] = {
        {"34196327100153009470309805885770133228381444224", "632", "71015300"},
        {"34191095298740138091724567870001116740000271840", "109", "52874013"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Linha);
        const auto v = Corta(tipo.toInt(), QLatin1String(c.Linha), LayoutLinhaDigitavel, colunas);
        EXPECT_EQ(v.at("CARTEIRA"), c.Carteira);
        EXPECT_EQ(v.at("NOSSO_NUMERO"), c.NossoNumero);
    }
}

} // namespace
