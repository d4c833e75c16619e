// The NF-e port INFe (module WSNFe) as the load registers it: the interface, its 34
// operations' method and parameter entries in the service's order, before the module's
// types, and the operations' C++ types.
#include "contracttest.h"
#include "fiscaltest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "services/fiscal/wsnfe.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace fiscal;

namespace {
// The key under which the registration log files this port's entries and types; every count below
// is taken for this name.
const QString Module = QStringLiteral("WSNFe");
using WSNFe::INFe;
// Adds nothing to ContractTest; it gives the port's tests their own suite name while the inherited
// set-up loads the modules.
class NFePort : public ContractTest {};

// Every operation with the service's types: the date-time and the decimal are objects,
// the streams byte arrays, arrays of texts arrays of strings.
PORT_OPERATION(INFe, BuscarNotasFiscaisVinculadas, WSNFe::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2, qint32,
               qint32, const QString &, qint32, qint32);
// The macro takes the port, the operation, the result and then the parameters in order. Four
// operations take a lone StreamBody, and all four answer RetornoOfstring2; their rows in the table
// below carry "Message" and 0 where the other parameters have 4.
PORT_OPERATION(INFe, EnviarStreamImagemCanhoto, WSNFe::RetornoOfstring2, const WSNFe::StreamBody &);
PORT_OPERATION(INFe, EnviarImagemCanhotoLeituraOCR, WSNFe::RetornoOfboolean2, qint32, const QString &);
// Ten parameters, four of them integers. Integers get no parameter entry, so the table below lists
// six for this operation: the five texts and the date-time.
PORT_OPERATION(INFe, EnviarImagemCanhoto, WSNFe::RetornoOfboolean2, const QString &, const QString &, qint32, qint32,
               const QString &, TXSDateTime *, const QString &, qint32, qint32, const QString &);
PORT_OPERATION(INFe, BuscarCargasAguardandoNotasFiscais, WSNFe::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2, qint32,
               qint32, const QString &);
// Objects are passed as pointers and arrays by const reference. Protocolos4 is the protocol type
// throughout this port, and its entries below all name the WebService.Carga namespace.
PORT_OPERATION(INFe, ConfirmarRecebimentoCargaAguardandoNotasFiscais, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *);
PORT_OPERATION(INFe, EnviarArquivoXMLNFe, WSNFe::RetornoOfstring2, const WSNFe::StreamBody &);
PORT_OPERATION(INFe, IntegrarNotasFiscais, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *,
               const WSNFe::ArrayOfTokenNF &);
// The widest mix of namespaces in the port: the protocol, the tokens, the Averbacao and the
// ValePedagio each come from a different one, so the four entries of this operation cannot share a
// value.
PORT_OPERATION(INFe, IntegrarNotasFiscaisComAverbacaoeValePedagio, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *,
               const WSNFe::ArrayOfTokenNF &, WSNFe::Averbacao2 *, WSNFe::ValePedagio2 *);
// The only operation here that answers an integer envelope; its neighbours with similar names
// answer RetornoOfboolean2.
PORT_OPERATION(INFe, IntegrarNotaFiscal, WSNFe::RetornoOfint2, WSNFe::TokenNF2 *);
// A lone integer parameter, hence an empty row in the table and a place in the result-only list at
// the end of the next test.
PORT_OPERATION(INFe, InformarCancelamentoNotaFiscal, WSNFe::RetornoOfboolean2, qint32);
PORT_OPERATION(INFe, IntegrarNotaFiscalPorPedido, WSNFe::RetornoOfboolean2, WSNFe::Pedido2 *, WSNFe::TokenNF2 *);
PORT_OPERATION(INFe, SolicitarNotasFiscais, WSNFe::RetornoOfboolean2, qint32);
PORT_OPERATION(INFe, BuscarCanhotosAvulsos, WSNFe::RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2, qint32, qint32,
               qint32);
// Shares its result envelope with BuscarNotasFiscaisVinculadas, although that one also takes a
// text and this one only two integers.
PORT_OPERATION(INFe, BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario,
               WSNFe::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2, qint32, qint32);
PORT_OPERATION(INFe, ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario, WSNFe::RetornoOfboolean2,
               qint32);
// This operation and the next differ in how the invoice is named: by a text key here, by an
// integer there. The text needs a parameter entry and the integer does not, so the table has two
// entries for this one and one for the other.
PORT_OPERATION(INFe, ExcluirNotaFiscalPorChave, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *, const QString &);
PORT_OPERATION(INFe, ExcluirNotaFiscal, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *, qint32);
// NotaFiscal3 is registered under the WebService.Carga namespace, whereas the items of
// ArrayOfNotaFiscal in the next operations belong to Embarcador.NFe. The two invoice types are not
// interchangeable.
PORT_OPERATION(INFe, RemoverNotaFiscal, WSNFe::RetornoOfboolean2, WSNFe::NotaFiscal3 *);
PORT_OPERATION(INFe, InformarNotasFiscaisPorNumeroControle, WSNFe::RetornoOfboolean2, const WSNFe::ArrayOfNotaFiscal &,
               const QString &);
PORT_OPERATION(INFe, InformarDadosContabeisNotaFiscal, WSNFe::RetornoOfboolean2, const WSNFe::ArrayOfNotaFiscal &);
PORT_OPERATION(INFe, IntegrarDadosNotasFiscais, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *,
               const WSNFe::ArrayOfNotaFiscal &);
PORT_OPERATION(INFe, EnviarStreamImagemOcorrencia, WSNFe::RetornoOfstring2, const WSNFe::StreamBody &);
PORT_OPERATION(INFe, EnviarDigitalizacaoCanhoto, WSNFe::RetornoOfboolean2, WSNFe::Canhoto2 *);
PORT_OPERATION(INFe, EnviarImagemOcorrencia, WSNFe::RetornoOfboolean2, qint32, qint32, const QString &);
PORT_OPERATION(INFe, BuscarCanhotosNotasFiscaisDigitalizados, WSNFe::RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2,
               qint32, qint32);
PORT_OPERATION(INFe, ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, WSNFe::RetornoOfboolean2, qint32);
// The same envelope answers a look-up by integer here and by text key in the next operation; only
// the second has a parameter entry.
PORT_OPERATION(INFe, BuscarCanhoto, WSNFe::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2, qint32);
PORT_OPERATION(INFe, BuscarCanhotoPorChaveNFe, WSNFe::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2, const QString &);
PORT_OPERATION(INFe, SolicitarCancelamentoDoPedido, WSNFe::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, qint32,
               const QString &);
// Five parameters but four entries: the decimal has none, although it is passed as an object like
// the date-time of EnviarImagemCanhoto, which does have one.
PORT_OPERATION(INFe, EnvioNFeColeta, WSNFe::RetornoOfboolean2, const QString &, const QString &, TXSDecimal *,
               const WSNFe::ArrayOfstring &, const WSNFe::ArrayOfstring &);
// No integer among the six parameters, so every one of them has an entry below.
PORT_OPERATION(INFe, BuscarNotasPorNumeroCarga, WSNFe::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2,
               const WSNFe::ArrayOfstring &, const QString &, const QString &, const QString &, const QString &,
               const QString &);
PORT_OPERATION(INFe, EnviarXMLNotaFiscal, WSNFe::RetornoOfstring2, const WSNFe::StreamBody &);
PORT_OPERATION(INFe, VincularNotaFiscal, WSNFe::RetornoOfboolean2, WSNFe::Protocolos4 *,
               const WSNFe::ArrayOfNotaFiscalChave &);
} // namespace

TEST_F(NFePort, ThePortComesFirstThenTheTypes)
{
    // The eight counts add up to the module's whole log: 1 + 1 + 1 + 34 + 82 + 80 + 174 + 32 =
    // 405, the total given to the next check. A new operation or type changes its own count and
    // that total.
    ExpectRegistrations(Module, {1, 1, 1, 34, 82, 80, 174, 32});
    // The port's part is 3 + 34 + 82 = 119 entries, which leaves 286 for the types, the sum of 80,
    // 174 and 32. The order matters because the log is compared by position, not only by number.
    ExpectPortBeforeTypes(Module, 34, 82, 405);
}

TEST_F(NFePort, OperationsAndTheirParameterEntries)
{
    ExpectTransportPort(&INFe::InterfaceInfo, "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}");
    // One operation stands for all: the interface name and a slash come between the service root
    // and the operation name.
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&INFe::InterfaceInfo, QStringLiteral("EnvioNFeColeta")),
              ServiceRoot + QStringLiteral("INFe/EnvioNFeColeta"));
    TIntfRegEntry E;
    // The filled entry is used twice below, by the table and by the loop over its methods, so a
    // failed look-up ends the test here.
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&INFe::InterfaceInfo, E));
    // Each row names an operation and its parameter entries: name, end of the namespace, item name
    // for arrays, and a number. Rows follow the service's order. Integers and the decimal are left
    // out, and so is the entry each operation has for its result. The table holds 48 parameters;
    // with 34 results that gives the 82 parameter entries counted in the previous test.
    ExpectOperations(
        E,
        {
            {"BuscarNotasFiscaisVinculadas", {{"chaveCTe", nullptr, nullptr, 4}}},
            {"EnviarStreamImagemCanhoto", {{"imagem", "Message", nullptr, 0}}},
            {"EnviarImagemCanhotoLeituraOCR", {{"tokenImagem", nullptr, nullptr, 4}}},
            {"EnviarImagemCanhoto",
             {{"latitude", nullptr, nullptr, 4},
              {"longitude", nullptr, nullptr, 4},
              {"tokenImagem", nullptr, nullptr, 4},
              {"dataEntregaNotaCliente", nullptr, nullptr, 4},
              {"chaveNFe", nullptr, nullptr, 4},
              {"cnpjCpfEmissor", nullptr, nullptr, 4}}},
            {"BuscarCargasAguardandoNotasFiscais", {{"codigoTipoOperacao", nullptr, nullptr, 4}}},
            {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4}}},
            {"EnviarArquivoXMLNFe", {{"arquivo", "Message", nullptr, 0}}},
            {"IntegrarNotasFiscais",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"TokensXMLNotasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", 4}}},
            {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"TokensXMLNotasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", 4},
              {"Averbacao", "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, 4},
              {"ValePedagio", "Dominio.ObjetosDeValor.MDFe", nullptr, 4}}},
            {"IntegrarNotaFiscal", {{"tokenXML", "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, 4}}},
            {"InformarCancelamentoNotaFiscal", {}},
            {"IntegrarNotaFiscalPorPedido",
             {{"Pedido", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"TokenXMLNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, 4}}},
            {"SolicitarNotasFiscais", {}},
            {"BuscarCanhotosAvulsos", {}},
            {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", {}},
            {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", {}},
            {"ExcluirNotaFiscalPorChave",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4}, {"chaveNFe", nullptr, nullptr, 4}}},
            {"ExcluirNotaFiscal", {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4}}},
            {"RemoverNotaFiscal", {{"notaFiscal", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4}}},
            {"InformarNotasFiscaisPorNumeroControle",
             {{"notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", 4},
              {"NumeroControle", nullptr, nullptr, 4}}},
            {"InformarDadosContabeisNotaFiscal",
             {{"notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", 4}}},
            {"IntegrarDadosNotasFiscais",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", 4}}},
            {"EnviarStreamImagemOcorrencia", {{"imagem", "Message", nullptr, 0}}},
            {"EnviarDigitalizacaoCanhoto",
             {{"canhotoIntegracao", "Dominio.ObjetosDeValor.Embarcador.NFe", nullptr, 4}}},
            {"EnviarImagemOcorrencia", {{"tokenImagem", nullptr, nullptr, 4}}},
            {"BuscarCanhotosNotasFiscaisDigitalizados", {}},
            {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", {}},
            {"BuscarCanhoto", {}},
            {"BuscarCanhotoPorChaveNFe", {{"chaveNFe", nullptr, nullptr, 4}}},
            {"SolicitarCancelamentoDoPedido", {{"motivoDoCancelamento", nullptr, nullptr, 4}}},
            {"EnvioNFeColeta",
             {{"numeroOS", nullptr, nullptr, 4},
              {"numeroContainer", nullptr, nullptr, 4},
              {"listaLacres", "Arrays", "string", 4},
              {"listaChaves", "Arrays", "string", 4}}},
            {"BuscarNotasPorNumeroCarga",
             {{"numerosCarga", "Arrays", "string", 4},
              {"dataCriacaoCargaInicial", nullptr, nullptr, 4},
              {"dataCriacaoCargaFinal", nullptr, nullptr, 4},
              {"codigoIntegracaoFilial", nullptr, nullptr, 4},
              {"destinatario", nullptr, nullptr, 4},
              {"codigoTipoOperacao", nullptr, nullptr, 4}}},
            {"EnviarXMLNotaFiscal", {{"arquivo", "Message", nullptr, 0}}},
            {"VincularNotaFiscal",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"listaNotasFiscaisChaves", "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave", 4}}},
        });
    // Eight operations register their result's entry only.
    QStringList ResultOnly;
    // Counts from the registry rather than from the table. The result's entry is among the
    // parameters, so a size of one means that no real parameter was registered.
    for (const TMethodRegEntry &M : E.Methods)
        if (M.Params.size() == 1)
            ResultOnly << M.Name;
    // These are the rows left empty in the table, and the list comparison checks their order as
    // well. All eight take nothing but integers, from one (BuscarCanhoto) to three
    // (BuscarCanhotosAvulsos).
    EXPECT_EQ(ResultOnly,
              QStringList({"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais", "BuscarCanhotosAvulsos",
                           "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
                           "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                           "BuscarCanhotosNotasFiscaisDigitalizados",
                           "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "BuscarCanhoto"}));
}

TEST_F(NFePort, ASecondInitializationRegistersNothing)
{
    // Taken before the repeated call, so the test needs no fixed number and keeps working when the
    // port grows.
    const int Before = int(SoapRegistrationLog().Entries(Module).size());
    WSNFe::InitializeModule();
    // Matches the extra initialization, so that the module is left as the suite set-up had it.
    WSNFe::FinalizeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(Module).size(), Before) << "the type routines are not run again";
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&INFe::InterfaceInfo, E));
    // The log alone would not show methods appended to the existing interface entry, so the entry
    // is read again: still 34 operations, not 68.
    EXPECT_EQ(E.Methods.size(), 34);
}
