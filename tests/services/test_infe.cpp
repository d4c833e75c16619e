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
const QString Module = QStringLiteral("WSNFe");
using WSNFe::INFe;
class NFePort : public ContractTest {};

// The date-time and the decimal are objects; the streams are byte arrays; arrays of
// texts are arrays of strings.
static_assert(std::is_same_v<decltype(&INFe::EnviarImagemCanhoto),
                             WSNFe::RetornoOfboolean2 *(INFe::*)(const QString &, const QString &, qint32, qint32,
                                                                 const QString &, TXSDateTime *, const QString &,
                                                                 qint32, qint32, const QString &)>);
static_assert(
    std::is_same_v<decltype(&INFe::EnvioNFeColeta),
                   WSNFe::RetornoOfboolean2 *(INFe::*)(const QString &, const QString &, TXSDecimal *,
                                                       const WSNFe::ArrayOfstring &, const WSNFe::ArrayOfstring &)>);
static_assert(std::is_same_v<decltype(&INFe::EnviarXMLNotaFiscal),
                             WSNFe::RetornoOfstring2 *(INFe::*)(const WSNFe::StreamBody &)>);
static_assert(std::is_same_v<decltype(&INFe::IntegrarNotasFiscaisComAverbacaoeValePedagio),
                             WSNFe::RetornoOfboolean2 *(INFe::*)(WSNFe::Protocolos4 *, const WSNFe::ArrayOfTokenNF &,
                                                                 WSNFe::Averbacao2 *, WSNFe::ValePedagio2 *)>);
static_assert(std::is_same_v<decltype(&INFe::IntegrarNotaFiscal), WSNFe::RetornoOfint2 *(INFe::*)(WSNFe::TokenNF2 *)>);
static_assert(
    std::is_same_v<decltype(&INFe::RemoverNotaFiscal), WSNFe::RetornoOfboolean2 *(INFe::*)(WSNFe::NotaFiscal3 *)>);
static_assert(std::is_same_v<decltype(&INFe::EnviarDigitalizacaoCanhoto),
                             WSNFe::RetornoOfboolean2 *(INFe::*)(WSNFe::Canhoto2 *)>);
static_assert(
    std::is_same_v<decltype(&INFe::VincularNotaFiscal),
                   WSNFe::RetornoOfboolean2 *(INFe::*)(WSNFe::Protocolos4 *, const WSNFe::ArrayOfNotaFiscalChave &)>);
static_assert(std::is_same_v<decltype(&INFe::BuscarCanhotoPorChaveNFe),
                             WSNFe::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2 *(INFe::*)(const QString &)>);
static_assert(std::is_same_v<decltype(&INFe::BuscarNotasPorNumeroCarga),
                             WSNFe::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2 *(
                                 INFe::*)(const WSNFe::ArrayOfstring &, const QString &, const QString &,
                                          const QString &, const QString &, const QString &)>);
static_assert(
    std::is_same_v<decltype(&INFe::SolicitarCancelamentoDoPedido),
                   WSNFe::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 *(INFe::*)(qint32, const QString &)>);
} // namespace

TEST_F(NFePort, ThePortComesFirstThenTheTypes)
{
    ExpectRegistrations(Module, {1, 1, 1, 34, 82, 80, 174, 32});
    ExpectPortBeforeTypes(Module, 34, 82, 405);
}

TEST_F(NFePort, OperationsAndTheirParameterEntries)
{
    ExpectTransportPort(&INFe::InterfaceInfo, "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}");
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&INFe::InterfaceInfo, QStringLiteral("EnvioNFeColeta")),
              ServiceRoot + QStringLiteral("INFe/EnvioNFeColeta"));
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&INFe::InterfaceInfo, E));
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
    for (const TMethodRegEntry &M : E.Methods)
        if (M.Params.size() == 1)
            ResultOnly << M.Name;
    EXPECT_EQ(ResultOnly,
              QStringList({"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais", "BuscarCanhotosAvulsos",
                           "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
                           "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                           "BuscarCanhotosNotasFiscaisDigitalizados",
                           "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "BuscarCanhoto"}));
}

TEST_F(NFePort, ASecondInitializationRegistersNothing)
{
    const int Before = int(SoapRegistrationLog().Entries(Module).size());
    WSNFe::InitializeModule();
    WSNFe::FinalizeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(Module).size(), Before) << "the type routines are not run again";
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&INFe::InterfaceInfo, E));
    EXPECT_EQ(E.Methods.size(), 34);
}
