// The CT-e contract (module WSCTe) as the load registers it, held against the service's
// tables (tests/services/tables/wscte_*.txt, copied from its catalogue): the port entry by
// entry, the four type routines in their order, every type's names and namespace, the
// item names, the enumerations, the sent and returned records and their twins, names
// shared across namespaces, the wire names and the ownership of the records' trees.
#include "../platform/soap/soapxmltree.h"
#include "contracttables.h"
#include "contracttest.h"
#include "fiscaltest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/cargo/wscargas.h"
#include "services/fiscal/wscte.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {
// The registration log and the registry entries are both filtered by this name. The replay further
// down logs under names that only begin with it, so replayed registrations don't add to this
// module's count.
const QString Module = QStringLiteral("WSCTe");
using Kind = TSoapRegistrationKind;
using PK = TPropKind;
using fiscal::NsOf;
using WSCTe::ICTe;

// Empty on purpose: the set-up comes from ContractTest, and the class exists so that the tests run
// under a suite name of their own, CTe.
class CTe : public ContractTest {};

// Every operation with the service's types: dates are strings, amounts decimals, the file
// a byte stream, the keys a list of texts; the CT-e sent is CTe3, the one a key finds
// comes back as CTe3 as well, the queries answer CTe4.
PORT_OPERATION(ICTe, BuscarAverbacaoCTes, WSCTe::RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2,
               WSCTe::Protocolos2 *, WSCTe::TipoDocumentoRetorno, qint32, qint32);
// After the port and the operation name comes the result type, then the parameter types in call
// order. The page numbers are the two qint32 at the end here; such parameters are part of the
// signature but get no entry in the registry, so this line is where they are held.
PORT_OPERATION(ICTe, BuscarCTes, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, WSCTe::Protocolos2 *,
               WSCTe::TipoDocumentoRetorno, qint32, qint32);
// The token comes before the two qint32 here, while BuscarCTesPorPeriodoTk has it as its last
// parameter. As the integers get no registry entry, the token is entry 2 of this operation, after
// protocolo and tipoDocumentoRetorno.
PORT_OPERATION(ICTe, BuscarCTesTk, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, WSCTe::Protocolos2 *,
               WSCTe::TipoDocumentoRetorno, const QString &, qint32, qint32);
PORT_OPERATION(ICTe, BuscarCTesPorCarga, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, qint32,
               WSCTe::TipoDocumentoRetorno, qint32, qint32);
PORT_OPERATION(ICTe, BuscarCTesPorOcorrencia, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, qint32,
               WSCTe::TipoDocumentoRetorno, qint32, qint32);
// The first two parameters are both strings, nossoNumeroBoleto and then numeroBanco. Swapping them
// would leave this signature unchanged, so only the names listed in ThePort hold their order.
PORT_OPERATION(ICTe, BuscarCTesPorBoleto, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, const QString &,
               const QString &, WSCTe::TipoDocumentoRetorno, qint32, qint32);
// Four strings stand here in two pairs: the start and end dates first, then codigoTipoOperacao and
// situacao after the integers. The types can't tell them apart; the entry names in ThePort do.
PORT_OPERATION(ICTe, BuscarCTesPorPeriodo, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, const QString &,
               const QString &, WSCTe::TipoDocumentoRetorno, qint32, qint32, const QString &, const QString &);
PORT_OPERATION(ICTe, BuscarCTesPorPeriodoTk, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, const QString &,
               const QString &, WSCTe::TipoDocumentoRetorno, qint32, qint32, const QString &, const QString &,
               const QString &);
PORT_OPERATION(ICTe, BuscarCTesComplementaresAguardandoIntegracao,
               WSCTe::RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2, WSCTe::TipoDocumentoRetorno,
               const QString &, qint32, qint32);
PORT_OPERATION(ICTe, ConfirmarIntegracaoCTeComplementar, WSCTe::RetornoOfboolean2, qint32);
PORT_OPERATION(ICTe, GerarCCe, WSCTe::RetornoOfboolean2, WSCTe::CamposCCe2 *, qint32);
PORT_OPERATION(ICTe, EnviarCCe, WSCTe::RetornoOfboolean2, WSCTe::CCe2 *);
PORT_OPERATION(ICTe, ConfirmarRecebimentoCancelamentoCTeComplementar, WSCTe::RetornoOfboolean2, qint32);
// The lookup by protocol returns a different envelope from the lookup by key, BuscarCTePorChave.
// The two result names are close, RetornoOfCTepIzbOyUQ2 and RetornoOfCTe_S2VakUsz2, and must not
// be exchanged.
PORT_OPERATION(ICTe, BuscarCTePorProtocolo, WSCTe::RetornoOfCTepIzbOyUQ2, qint32, WSCTe::TipoDocumentoRetorno);
PORT_OPERATION(ICTe, InformarPrevisaoPagamentoCTe, WSCTe::RetornoOfboolean2, qint32, const QString &, const QString &);
PORT_OPERATION(ICTe, ConfirmarPagamentoCTe, WSCTe::RetornoOfboolean2, qint32, const QString &, const QString &);
PORT_OPERATION(ICTe, BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta,
               WSCTe::RetornoOfPaginacaoOfint51p1vPsU2, qint32, qint32);
PORT_OPERATION(ICTe, BuscarTitulosPorPeriodo, WSCTe::RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2, qint32, qint32,
               const QString &, const QString &);
PORT_OPERATION(ICTe, BuscarCTeCanceladoPorProtocolo, WSCTe::RetornoOfCTepIzbOyUQ2, qint32, const QString &);
PORT_OPERATION(ICTe, ConfirmarConsultaCTeCancelado, WSCTe::RetornoOfboolean2, qint32);
PORT_OPERATION(ICTe, BuscarOutrosDocsPorPeriodo, WSCTe::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2, const QString &,
               const QString &, WSCTe::TipoDocumentoRetorno, qint32, qint32);
PORT_OPERATION(ICTe, BuscarFaturaCTes, WSCTe::RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2, WSCTe::Protocolos2 *,
               WSCTe::TipoDocumentoRetorno, qint32, qint32);
// Five parameters but only two registry entries, dataPagamento and observacao: the protocol is an
// int32 and the two amounts are decimals, which are left out there.
PORT_OPERATION(ICTe, QuitarTituloCTe, WSCTe::RetornoOfboolean2, qint32, const QString &, const QString &, TXSDecimal *,
               TXSDecimal *);
PORT_OPERATION(ICTe, BuscarFaturasCTePorProtocolo, WSCTe::RetornoOfFaturasCTepIzbOyUQ2, qint32);
PORT_OPERATION(ICTe, BuscarNotaFiscal, WSCTe::RetornoOfDocumentosCTepIzbOyUQ2, const QString &);
PORT_OPERATION(ICTe, BuscarCTesFaturadosPendenteDeIntegracao, WSCTe::RetornoOfPaginacaoOfint51p1vPsU2, qint32, qint32);
PORT_OPERATION(ICTe, ConfirmarIntegracaoCTeFaturado, WSCTe::RetornoOfboolean2, qint32);
// The keys travel as a list of plain strings, so the parameter's entry names the items "string" in
// the Arrays namespace instead of a record type of the service.
PORT_OPERATION(ICTe, VerificarSituacaoCTe, WSCTe::RetornoOfArrayOfSituacaoCTepIzbOyUQ2, const WSCTe::ArrayOfstring &);
PORT_OPERATION(ICTe, EnviarArquivoXMLCTe, WSCTe::RetornoOfstring2, const WSCTe::StreamBody &);
// Of the six parameters, four are strings with an entry of their own. The decimal between the
// first and second string gets none, so the position in the entry list is not the position in the
// call.
PORT_OPERATION(ICTe, AnularCTe, WSCTe::RetornoOfboolean2, qint32, const QString &, TXSDecimal *, const QString &,
               const QString &, const QString &);
// The array must be ArrayOfCTe2, whose items are CTe3, the record that is sent. ArrayOfCTe,
// without the number, holds the returned CTe4 and belongs to another namespace.
PORT_OPERATION(ICTe, IntegrarDadosCTesAnteriores, WSCTe::RetornoOfboolean2, WSCTe::Protocolos2 *,
               const WSCTe::ArrayOfCTe2 &);
PORT_OPERATION(ICTe, IntegrarCTesAnteriores, WSCTe::RetornoOfboolean2, WSCTe::Protocolos2 *,
               const WSCTe::ArrayOfTokenCte &);
PORT_OPERATION(ICTe, ReemitirCTesRejeitados, WSCTe::RetornoOfboolean2, qint32);
PORT_OPERATION(ICTe, RetornarIntegracaoPagamento, WSCTe::RetornoOfboolean2, WSCTe::RetornoIntegracaoPagamento2 *);
PORT_OPERATION(ICTe, BuscarCTePorChave, WSCTe::RetornoOfCTe_S2VakUsz2, const QString &);
PORT_OPERATION(ICTe, EnviarCTeAnterior, WSCTe::RetornoOfboolean2, WSCTe::CTe3 *, const QString &, const QString &,
               const QString &);
PORT_OPERATION(ICTe, EnviarDadosAverbacao, WSCTe::RetornoOfboolean2, WSCTe::DadosAverbacao2 *, const QString &,
               const QString &, const QString &);
PORT_OPERATION(ICTe, BuscarDadosAverbacao, WSCTe::RetornoOfArrayOfDadosAverbacao_S2VakUsz2, const QString &);
PORT_OPERATION(ICTe, SalvarDadosDoMercante, WSCTe::RetornoOfboolean2, WSCTe::DadosDoMercante2 *);
PORT_OPERATION(ICTe, IntegrarDadosCTeAnteriores, WSCTe::RetornoOfboolean2, WSCTe::DadosCTes2 *);
PORT_OPERATION(ICTe, RealizarAnulacaoGerencial, WSCTe::RetornoOfboolean2, WSCTe::RequestAnulacaoGerencial2 *);
PORT_OPERATION(ICTe, EnviarCTe, WSCTe::RetornoOfboolean2, WSCTe::CTe3 *, qint32);

// The module's registry entries by registered name.
QHash<QString, TRemRegEntry> Entries()
{
    QHash<QString, TRemRegEntry> E;
    // The registry holds the types of other modules as well, hence the filter. On a repeated name
    // the first entry is kept; a plain insert would replace it with the last.
    for (const TRemRegEntry &R : RemClassRegistry()->Entries())
        if (R.Module == Module && !E.contains(R.Name))
            E.insert(R.Name, R);
    return E;
}
} // namespace

TEST_F(CTe, TheModuleMakesItsRegistrationsByKind)
{
    // The eight figures add up to 557. The first five, 1 + 1 + 1 + 42 + 110 = 155, are the port's;
    // the other three are its types: 111 arrays and enumerations (49 + 62), 238 classes (119
    // records with an element class apiece) and 53 item names, together 402.
    ExpectRegistrations(Module, {1, 1, 1, 42, 110, 111, 238, 53});
    // Takes the same figures again for the order: 42 operations, 110 parameter entries and 557
    // registrations in all. The replay test relies on the port coming first when it looks for the
    // types from position 155 on.
    fiscal::ExpectPortBeforeTypes(Module, 42, 110, 557);
}

TEST_F(CTe, ThePort)
{
    // The port is checked before its operations. In the table below, the last figure of an entry
    // is 0 for the enumeration parameters and for the stream body of EnviarArquivoXMLCTe, and 4
    // for the strings, records and arrays.
    fiscal::ExpectTransportPort(&ICTe::InterfaceInfo, "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}");
    // Filled by the lookup on the next lines. The lookup is an ASSERT, because the operation
    // checks and the parameter count after it would mean nothing on an entry that was not found.
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&ICTe::InterfaceInfo, E));
    // The int32 and decimal parameters get no entry.
    fiscal::ExpectOperations(
        E,
        {
            {"BuscarAverbacaoCTes",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarCTes",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarCTesTk",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0},
              {"token", nullptr, nullptr, 4}}},
            {"BuscarCTesPorCarga",
             {{"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarCTesPorOcorrencia",
             {{"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarCTesPorBoleto",
             {{"nossoNumeroBoleto", nullptr, nullptr, 4},
              {"numeroBanco", nullptr, nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarCTesPorPeriodo",
             {{"dataInicial", nullptr, nullptr, 4},
              {"dataFinal", nullptr, nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0},
              {"codigoTipoOperacao", nullptr, nullptr, 4},
              {"situacao", nullptr, nullptr, 4}}},
            {"BuscarCTesPorPeriodoTk",
             {{"dataInicial", nullptr, nullptr, 4},
              {"dataFinal", nullptr, nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0},
              {"codigoTipoOperacao", nullptr, nullptr, 4},
              {"situacao", nullptr, nullptr, 4},
              {"token", nullptr, nullptr, 4}}},
            {"BuscarCTesComplementaresAguardandoIntegracao",
             {{"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0},
              {"codificarUTF8", nullptr, nullptr, 4}}},
            {"ConfirmarIntegracaoCTeComplementar", {}},
            {"GerarCCe", {{"camposCCe", "Dominio.ObjetosDeValor.WebService.CTe", nullptr, 4}}},
            {"EnviarCCe", {{"cce", "Dominio.ObjetosDeValor.WebService.CTe", nullptr, 4}}},
            {"ConfirmarRecebimentoCancelamentoCTeComplementar", {}},
            {"BuscarCTePorProtocolo",
             {{"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"InformarPrevisaoPagamentoCTe",
             {{"dataPrevisaoPagamento", nullptr, nullptr, 4}, {"observacao", nullptr, nullptr, 4}}},
            {"ConfirmarPagamentoCTe", {{"dataPagamento", nullptr, nullptr, 4}, {"observacao", nullptr, nullptr, 4}}},
            {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {}},
            {"BuscarTitulosPorPeriodo", {{"dataInicial", nullptr, nullptr, 4}, {"dataFinal", nullptr, nullptr, 4}}},
            {"BuscarCTeCanceladoPorProtocolo", {{"statusCTe", nullptr, nullptr, 4}}},
            {"ConfirmarConsultaCTeCancelado", {}},
            {"BuscarOutrosDocsPorPeriodo",
             {{"dataInicial", nullptr, nullptr, 4},
              {"dataFinal", nullptr, nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"BuscarFaturaCTes",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, 0}}},
            {"QuitarTituloCTe", {{"dataPagamento", nullptr, nullptr, 4}, {"observacao", nullptr, nullptr, 4}}},
            {"BuscarFaturasCTePorProtocolo", {}},
            {"BuscarNotaFiscal", {{"chaveNFe", nullptr, nullptr, 4}}},
            {"BuscarCTesFaturadosPendenteDeIntegracao", {}},
            {"ConfirmarIntegracaoCTeFaturado", {}},
            {"VerificarSituacaoCTe", {{"chavesCTe", "Arrays", "string", 4}}},
            {"EnviarArquivoXMLCTe", {{"arquivo", "Message", nullptr, 0}}},
            {"AnularCTe",
             {{"dataEventoDesacordo", nullptr, nullptr, 4},
              {"cnpjTomador", nullptr, nullptr, 4},
              {"observacaoCTeAnulacao", nullptr, nullptr, 4},
              {"observacaoCTeSustituicao", nullptr, nullptr, 4}}},
            {"IntegrarDadosCTesAnteriores",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"Ctes", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", 4}}},
            {"IntegrarCTesAnteriores",
             {{"protocolo", "Dominio.ObjetosDeValor.WebService.Carga", nullptr, 4},
              {"TokensXMLCtes", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte", 4}}},
            {"ReemitirCTesRejeitados", {}},
            {"RetornarIntegracaoPagamento",
             {{"retornoIntegracaoPagamento", "Dominio.ObjetosDeValor.Embarcador.Escrituracao", nullptr, 4}}},
            {"BuscarCTePorChave", {{"chaveCTe", nullptr, nullptr, 4}}},
            {"EnviarCTeAnterior",
             {{"cte", "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, 4},
              {"numeroCarga", nullptr, nullptr, 4},
              {"numeroBooking", nullptr, nullptr, 4},
              {"numeroOS", nullptr, nullptr, 4}}},
            {"EnviarDadosAverbacao",
             {{"dadosAverbacao", "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, 4},
              {"numeroCarga", nullptr, nullptr, 4},
              {"numeroBooking", nullptr, nullptr, 4},
              {"numeroOS", nullptr, nullptr, 4}}},
            {"BuscarDadosAverbacao", {{"chaveCTe", nullptr, nullptr, 4}}},
            {"SalvarDadosDoMercante", {{"dadosDoMercante", "Dominio.ObjetosDeValor.WebService.CTe", nullptr, 4}}},
            {"IntegrarDadosCTeAnteriores", {{"dadosCtes", "Dominio.ObjetosDeValor.WebService.CTe", nullptr, 4}}},
            {"RealizarAnulacaoGerencial", {{"requestAnulacao", "Dominio.ObjetosDeValor.WebService.CTe", nullptr, 4}}},
            {"EnviarCTe", {{"cte", "Dominio.ObjetosDeValor.Embarcador.CTe", nullptr, 4}}},
        });
    // Adds up the entries over the operations, the result of each operation included. The table
    // above lists 68 parameters; with one result for each of the 42 operations that makes 110, the
    // same figure the registration log gives.
    int Params = 0;
    for (const TMethodRegEntry &M : E.Methods)
        Params += int(M.Params.size());
    EXPECT_EQ(Params, 110) << "68 parameters and 42 results";
    // The two pairs that differ by a trailing token.
    const TMethodRegEntry *Tk = E.Method(QStringLiteral("BuscarCTesTk"));
    // Both lookups hand back a pointer, so the ASSERT that follows has to come before the entries
    // are read: a name that is not found would otherwise be dereferenced.
    const TMethodRegEntry *PeriodoTk = E.Method(QStringLiteral("BuscarCTesPorPeriodoTk"));
    ASSERT_TRUE(Tk && PeriodoTk);
    // Entries 0 and 1 are protocolo and tipoDocumentoRetorno, so the token is 2, although two
    // integers follow it in the call.
    EXPECT_EQ(Tk->Params[2].Name, QStringLiteral("token"));
    // The result is the last entry, so the last real parameter is the one before it. Here six
    // parameters and the result make seven entries, and 7 - 2 = 5 is the token.
    EXPECT_EQ(PeriodoTk->Params[PeriodoTk->Params.size() - 2].Name, QStringLiteral("token"));
}

// Each routine run again under a scope of its own: the registry refuses every call as a
// repeat, and the log shows what the routine registers, in its order, against the table.
TEST_F(CTe, TheFourRoutinesRegisterInTheServicesOrder)
{
    // One expected type registration, with the number of item names that must follow it directly
    // in the log. Types without arrays have 0.
    struct Want {
        QString Name;
        int Items = 0;
    };
    QList<QPair<QString, int>> Routines;
    QList<QList<Want>> Lists;
    // A line starting with "routine" gives a routine's name and its number of registrations, and
    // opens a new list. The lines after it go into that list, so the table has to begin with a
    // routine line: last() needs a list to exist. For a type line with a second word, the first
    // character of that word is dropped and the rest read as the number of item names.
    for (const QString &L : TableLines(QStringLiteral("wscte_routines.txt"))) {
        const QStringList W = L.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (W[0] == QLatin1String("routine")) {
            Routines.append({W[1], W[2].toInt()});
            Lists.append(QList<Want>());
        } else
            Lists.last().append(Want{W[0], W.size() > 1 ? W[1].mid(1).toInt() : 0});
    }
    ASSERT_EQ(Routines.size(), 4);
    // Kept in the order of the table's routines, since the loop pairs the two by index. A routine
    // added to one side only would be run against the wrong list, which is why the count of 4 is
    // asserted just before.
    void (*Run[])() = {&WSCTe::RegisterCTeTypes1, &WSCTe::RegisterCTeTypes2, &WSCTe::RegisterCTeTypes3,
                       &WSCTe::RegisterCTeTypes4};
    QList<TSoapRegistration> Replayed;
    int Total = 0;
    for (int R = 0; R < 4; ++R) {
        SCOPED_TRACE(Routines[R].first.toStdString());
        // A scope name of its own for each routine keeps its registrations apart. Under the plain
        // module name they would be added to the 557 from the load, and the comparison at the end
        // of this test, like the counts in the others, would fail.
        const QString Scope = QStringLiteral("WSCTe ") + Routines[R].first;
        {
            // The scope object lives only for this block, so that what the routine registers is
            // logged under its name and nothing after the block is. The log is read once the scope
            // has ended.
            TSoapModuleScope S(Scope);
            Run[R]();
        }
        const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Scope);
        // The figure on the routine line counts types and item names together, so it is compared
        // with the whole log of the scope. It is an ASSERT because the loop below walks both lists
        // side by side.
        ASSERT_EQ(E.size(), Routines[R].second);
        int I = 0;
        for (const Want &W : Lists[R]) {
            ASSERT_LT(I, E.size());
            EXPECT_EQ(E[I].Name, W.Name) << "registration " << I;
            // An item name at the place of a type means that the type before it registered more
            // names than the table gives it. Without this check the error would show only as a
            // wrong name.
            EXPECT_NE(E[I].Kind, Kind::ExternalPropName);
            // A refused call is still logged, and the replay depends on that. It leaves the
            // registry as the load built it, so the other tests see the same types whether they
            // run before or after this one.
            EXPECT_FALSE(E[I].Accepted) << "registered at load already";
            // The item names must name the same subject as the type they follow. An item name
            // registered for another class would have the right kind and still fail here.
            const QString Class = E[I].Subject;
            ++I;
            for (int K = 0; K < W.Items; ++K, ++I) {
                ASSERT_LT(I, E.size());
                EXPECT_EQ(E[I].Kind, Kind::ExternalPropName) << W.Name.toStdString();
                EXPECT_EQ(E[I].Subject, Class);
            }
        }
        // The walk must end exactly at the end of the log. Entries left over would be
        // registrations that the table does not know.
        EXPECT_EQ(I, E.size());
        Total += int(E.size());
        Replayed += E;
    }
    // 402 is the 557 registrations of the module less the 155 of the port: 111 arrays and
    // enumerations, 238 classes and 53 item names.
    EXPECT_EQ(Total, 402);
    // The load ran the four routines one after another, right after the port.
    const QList<TSoapRegistration> All = SoapRegistrationLog().Entries(Module);
    // Compares the log of the load with the replay, put together in routine order. The type at
    // place 0 of the replay must be at 155 of the load, and so on to the last at 556. The size is
    // asserted first so that the index stays in range.
    ASSERT_EQ(All.size(), 155 + Replayed.size());
    for (int I = 0; I < Replayed.size(); ++I)
        ASSERT_EQ(All[155 + I].Name, Replayed[I].Name) << "registration " << I;
}

// Every type of the catalogue with its namespace, XML name and element class; nothing
// registered beyond it.
TEST_F(CTe, TheCatalogueReadBackFromTheRegistry)
{
    // Taken once and used as const, so the lookups below can't add an empty entry for a name that
    // is missing.
    const auto E = Entries();
    QString Ns;
    int Classes = 0, Arrays = 0, Enums = 0;
    QSet<QString> Named;
    for (const QString &L : TableLines(QStringLiteral("wscte_catalogue.txt"))) {
        // The first word is the kind of line. "ns" sets the namespace for the lines that follow,
        // up to the next "ns". The others give the registered name, the XML name and, for classes
        // and arrays, a fourth word: the element class or the item type.
        const QStringList W = L.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (W[0] == QLatin1String("ns")) {
            Ns = NsOf(qPrintable(W[1]));
            continue;
        }
        SCOPED_TRACE(W[1].toStdString());
        ASSERT_TRUE(E.contains(W[1]));
        // Indexing a const QHash gives a copy, or a default value when the key is missing; the
        // reference keeps that copy alive. The ASSERT before it makes sure that an unregistered
        // name is reported as such and not read as an empty entry.
        const TRemRegEntry &R = E[W[1]];
        // The names met are gathered to prove the reverse: after the loop their number must equal
        // that of the registered types, so a type the table lacks is found too.
        Named << W[1];
        EXPECT_EQ(R.URI, Ns);
        EXPECT_EQ(R.XMLName(), W[2]);
        // The rule in both directions: a type whose name is its XML name passes none, and one
        // whose name differs must pass it. CTe4 is "CTe" in XML, so its ExtName may not be empty.
        EXPECT_EQ(R.ExtName.isEmpty(), W[1] == W[2]) << "the XML name passed only where it differs";
        if (W[0] == QLatin1String("class")) {
            ++Classes;
            ASSERT_EQ(R.Info->Kind, TTypeKind::Class);
            EXPECT_FALSE(R.IsScalar);
            EXPECT_EQ(R.MultiRefOpt, ocDefault);
            // A record has an element class beside it, derived from it without properties of its
            // own and registered under the same namespace and XML name. It counts as a registered
            // type, which is how 119 records make 238 class registrations.
            ASSERT_TRUE(E.contains(W[3])) << "element class " << W[3].toStdString();
            const TRemRegEntry &El = E[W[3]];
            Named << W[3];
            EXPECT_EQ(static_cast<const TRemotableClass *>(El.Info)->Parent, R.Info);
            EXPECT_EQ(static_cast<const TRemotableClass *>(El.Info)->PropCount, 0);
            EXPECT_EQ(El.URI, Ns);
            EXPECT_EQ(El.XMLName(), W[2]);
            EXPECT_EQ(El.ExtName.isEmpty(), W[3] == W[2]);
        } else if (W[0] == QLatin1String("array")) {
            ++Arrays;
            ASSERT_EQ(R.Info->Kind, TTypeKind::Array);
            const auto *A = static_cast<const TArrayInfo *>(R.Info);
            // The table names bytes, strings and integers by their XML word, and for those the
            // kind is enough. Any other word is a registered type, whose type information must be
            // the item type of the array.
            if (W[3] == QLatin1String("byte")) {
                EXPECT_EQ(A->ItemKind, PK::Byte);
            } else if (W[3] == QLatin1String("string")) {
                EXPECT_EQ(A->ItemKind, PK::String);
            } else if (W[3] == QLatin1String("int32")) {
                EXPECT_EQ(A->ItemKind, PK::Integer);
            } else {
                EXPECT_EQ(A->ItemKind, PK::Object);
                EXPECT_EQ(A->ItemType, E.value(W[3]).Info) << W[3].toStdString();
            }
        } else {
            // Whatever is not a class or an array is taken for an enumeration; only the kind is
            // checked here, as the values have a test of their own.
            ++Enums;
            EXPECT_EQ(R.Info->Kind, TTypeKind::Enumeration);
        }
    }
    EXPECT_EQ(Classes, 119);
    EXPECT_EQ(Arrays, 49);
    EXPECT_EQ(Enums, 62);
    // The set holds a record and its element class, so the sum is 119 * 2 + 49 + 62 = 349, the
    // module's registered types without the item names.
    EXPECT_EQ(Named.size(), E.size()) << "every registered type is in the catalogue";
    // The five numbered element classes pass the XML name.
    QStringList Numbered;
    // These are the XML names that two records share in different namespaces, so a second element
    // class needs a numbered name and has to pass the shared one. The hash has no fixed order,
    // hence the sort; it puts capitals before small letters, so "CTe2" comes before
    // "CentroResultado2".
    for (const TRemRegEntry &R : E)
        if (fiscal::IsElementClass(R.Info) && !R.ExtName.isEmpty())
            Numbered << R.Name;
    Numbered.sort();
    EXPECT_EQ(Numbered, QStringList({"CTe2", "CTeComplementar2", "CentroResultado2", "Motorista2", "Observacao2"}));
}

TEST_F(CTe, EveryArrayPropertyHasItsItemName)
{
    // Holds "Class.Property" for the table's lines. It is compared three ways: with the registry's
    // answers, with the names in the log, and with the array properties of the classes themselves.
    QSet<QString> Want;
    const auto E = Entries();
    for (const QString &L : TableLines(QStringLiteral("wscte_items.txt"))) {
        const QStringList W = L.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        SCOPED_TRACE(L.toStdString());
        Want << W[0] + QLatin1Char('.') + W[1];
        // The registry keeps the item name wrapped as an attribute text. For ListaCte of
        // DadosCTes2, whose items are "CTe", the answer is [ArrayItemName="CTe"].
        EXPECT_EQ(RemClassRegistry()->GetExternalPropName(E.value(W[0]).Info, W[1]),
                  QStringLiteral("[ArrayItemName=\"%1\"]").arg(W[2]));
    }
    // As this is a set, a line that stands twice in the table counts once, so the figure also
    // shows that the 53 lines differ.
    EXPECT_EQ(Want.size(), 53);
    QSet<QString> Registered;
    // The log is read instead of the registry because it lists the registrations as they were
    // made. An item name registered for a property that the table lacks shows up here and not in
    // the loop above.
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries(Module))
        if (R.Kind == Kind::ExternalPropName)
            Registered << R.Subject + QLatin1Char('.') + R.Name;
    EXPECT_EQ(Registered, Want);
    // And every array property of every class has one.
    for (const TRemRegEntry &R : E) {
        // Element classes are passed over: they add no properties, and the item names are
        // registered for the record they derive from.
        if (R.Info->Kind != TTypeKind::Class || fiscal::IsElementClass(R.Info))
            continue;
        const auto *C = static_cast<const TRemotableClass *>(R.Info);
        for (int I = 0; I < C->PropCount; ++I) {
            // The test for an array is a range over the kinds, so it relies on ObjectArray to
            // EnumArray standing next to each other in TPropKind. An array kind placed outside
            // that range would not be checked.
            if (C->Props[I].Kind >= PK::ObjectArray && C->Props[I].Kind <= PK::EnumArray) {
                EXPECT_TRUE(Want.contains(R.Name + QLatin1Char('.') + QLatin1String(C->Props[I].Name)))
                    << R.Name.toStdString() << "." << C->Props[I].Name;
            }
        }
    }
}

TEST_F(CTe, EnumerationValues)
{
    // Reads the names in order of their ordinal, so comparing two lists compares the numbering as
    // well as the spelling. A null type gives an empty list.
    auto Values = [](const TTypeInfo *Info) {
        QStringList V;
        const auto *E = static_cast<const TEnumInfo *>(Info);
        for (int I = 0; E && I < E->Count; ++I)
            V << QString::fromUtf8(E->Values[I]);
        return V;
    };
    // The enumerations that are checked against a written list, their values in ordinal order. One
    // that is missing here falls through to the comparison with the cargo contract and has to
    // exist there under the same name.
    const QHash<QString, QStringList> Own = {
        {"IntegradoraAverbacao", {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"}},
        {"TipoCampoCCe", {"Texto", "Inteiro", "Decimal", "Selecao", "Data"}},
        {"StatusCCe", {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"}},
        {"SeguradoraAverbacao", {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"}},
        {"SituacaoAverbacaoFechamento", {"Todas", "EmAberto", "EmFechamento", "Finalizada"}},
        {"ResponsavelSeguro", {"Transportador", "Embarcador"}},
        {"SituacaoFatura",
         {"EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao",
          "AguardandoAprovacao", "AprovacaoRejeitada"}},
        {"StatusTitulo", {"Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"}},
        {"SituacaoDocumento", {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"}},
        {"TipoDocumentoRetorno", {"Nenhum", "PDF", "XML", "Todos"}},
    };
    // The cargo contract's enumerations by name, to compare the rest with. The cargo module has to
    // be registered in the same program; otherwise this stays empty and the first enumeration
    // outside the list above stops the test.
    QHash<QString, const TTypeInfo *> Cargo;
    for (const TRemRegEntry &R : RemClassRegistry()->Entries())
        if (R.Module == QLatin1String("WSCargas") && R.Info->Kind == TTypeKind::Enumeration)
            Cargo.insert(R.Name, R.Info);
    int Twins = 0, Mine = 0;
    for (const TRemRegEntry &R : Entries()) {
        if (R.Info->Kind != TTypeKind::Enumeration)
            continue;
        SCOPED_TRACE(R.Name.toStdString());
        if (Own.contains(R.Name)) {
            EXPECT_EQ(Values(R.Info), Own[R.Name]);
            ++Mine;
            continue;
        }
        // The others are the cargo contract's enumerations of the same name, as types of
        // their own in the same namespace.
        ASSERT_TRUE(Cargo.contains(R.Name));
        // Same name, same values and same namespace, yet two type objects: the registry keeps one
        // for each module. Code for one contract can't use the type information of the other in
        // its place.
        EXPECT_NE(R.Info, Cargo[R.Name]);
        EXPECT_EQ(Values(R.Info), Values(Cargo[R.Name]));
        EXPECT_EQ(fiscal::XSDOf(R.Info), fiscal::XSDOf(Cargo[R.Name]));
        ++Twins;
    }
    // 10 and 52 make the 62 enumerations of the catalogue. The two counts also show that the loop
    // reached all of them and that no name in the written list is missing from the registry.
    EXPECT_EQ(Mine, 10);
    EXPECT_EQ(Twins, 52);
    // "Outros" and "Todos" stand at different ordinals in the enumerations that share them.
    EXPECT_EQ(int(WSCTe::TipoPagamento::Outros), 2);
    EXPECT_EQ(int(WSCTe::TipoDocumentoCTe::Outros), 2);
    EXPECT_EQ(int(WSCTe::TipoDocumentoRetorno::Todos), 3);
    EXPECT_EQ(int(WSCTe::StatusTitulo::Todos), 0);
    // Two enumerations alike but for their third value, in two namespaces.
    EXPECT_EQ(fiscal::XSDOf(&WSCTe::IntegradoraAverbacao_TypeInfo),
              fiscal::Ns("Dominio.Enumeradores") + QStringLiteral("|IntegradoraAverbacao"));
    // The two are easily confused because DadosAverbacao2 has a property named SeguradoraAverbacao
    // whose type is IntegradoraAverbacao, while the property of that name in ApoliceSeguro2 has
    // the type SeguradoraAverbacao.
    EXPECT_EQ(fiscal::XSDOf(&WSCTe::SeguradoraAverbacao_TypeInfo),
              fiscal::Ns("Dominio.ObjetosDeValor.Embarcador.Enumeradores") + QStringLiteral("|SeguradoraAverbacao"));
}

TEST_F(CTe, TheRecordsOfItsOwnHaveTheServicesProperties)
{
    using namespace WSCTe;
    using fiscal::ExpectProperties;
    // In the lists below, strings, objects and arrays are optional and nillable, and integers,
    // booleans and enumerations only optional. Dates and decimals come both ways, so their flag
    // has to be looked up: DataUltimoAlerta may be nil and FimVigencia may not.
    const int O = pfOptional, ON = pfOptional | pfNillable;
    ExpectProperties(&DadosCTes2::ClassInfo,
                     {{"ListaCte", PK::ObjectArray, ON, &ArrayOfCTe2_TypeInfo, "CTe"},
                      {"ProtocoloDaCarga", PK::Integer, O, nullptr, nullptr}});
    ExpectProperties(&Ocorrencia2::ClassInfo,
                     {
                         {"CPFResponsavel", PK::String, ON, nullptr, nullptr},
                         {"CodigoIntegracao", PK::String, ON, nullptr, nullptr},
                         {"Descricao", PK::String, ON, nullptr, nullptr},
                         {"NomeResponsavel", PK::String, ON, nullptr, nullptr},
                         {"NumeroCargaEmbarcador", PK::String, ON, nullptr, nullptr},
                         {"NumeroOcorrencia", PK::Integer, O, nullptr, nullptr},
                         {"Pedidos", PK::ObjectArray, ON, &ArrayOfPedido_TypeInfo, "Pedido"},
                         {"Protocolo", PK::Integer, O, nullptr, nullptr},
                         {"ProtocoloCarga", PK::Integer, O, nullptr, nullptr},
                     });
    ExpectProperties(
        &Pedido2::ClassInfo,
        {{"NumeroEmbarcador", PK::String, ON, nullptr, nullptr}, {"Protocolo", PK::Integer, O, nullptr, nullptr}});
    // The properties stand in code order, capitals before small letters, as they do on the wire. A
    // new property belongs at its place in that order and not at the end.
    ExpectProperties(&ApoliceSeguro2::ClassInfo,
                     {
                         {"DataUltimoAlerta", PK::DateTime, ON, &TXSDateTime::ClassInfo, nullptr},
                         {"Empresa", PK::Object, ON, &Empresa2::ClassInfo, nullptr},
                         {"FimVigencia", PK::DateTime, O, &TXSDateTime::ClassInfo, nullptr},
                         {"GrupoPessoa", PK::Object, ON, &GrupoPessoa2::ClassInfo, nullptr},
                         {"InicioVigencia", PK::DateTime, O, &TXSDateTime::ClassInfo, nullptr},
                         {"NumeroApolice", PK::String, ON, nullptr, nullptr},
                         {"NumeroAverbacao", PK::String, ON, nullptr, nullptr},
                         {"Observacao", PK::String, ON, nullptr, nullptr},
                         {"Pessoa", PK::Object, ON, &Pessoa2::ClassInfo, nullptr},
                         {"Responsavel", PK::Enumeration, O, &ResponsavelSeguro_TypeInfo, nullptr},
                         {"Seguradora", PK::Object, ON, &Seguradora2::ClassInfo, nullptr},
                         {"SeguradoraAverbacao", PK::Enumeration, O, &SeguradoraAverbacao_TypeInfo, nullptr},
                         {"ValorLimiteApolice", PK::Decimal, O, &TXSDecimal::ClassInfo, nullptr},
                     });
    ExpectProperties(&Seguradora2::ClassInfo,
                     {{"ClienteSeguradora", PK::Object, ON, &Pessoa2::ClassInfo, nullptr},
                      {"Nome", PK::String, ON, nullptr, nullptr},
                      {"Observacao", PK::String, ON, nullptr, nullptr}});
    // The search's envelope holds the endorsements as an array directly in Objeto, with
    // DadosAverbacao as item name; there is no page record in between.
    ExpectProperties(&RetornoOfArrayOfDadosAverbacao_S2VakUsz2::ClassInfo,
                     {{"CodigoMensagem", PK::Integer, O, nullptr, nullptr},
                      {"DataRetorno", PK::String, ON, nullptr, nullptr},
                      {"Mensagem", PK::String, ON, nullptr, nullptr},
                      {"Objeto", PK::ObjectArray, ON, &ArrayOfDadosAverbacao_TypeInfo, "DadosAverbacao"},
                      {"Status", PK::Boolean, O, nullptr, nullptr}});
    // The order by code shows well here: CTe stands before ChaveCTe because a capital T sorts
    // before a small h, and tentativasIntegracao comes after Tipo because small letters follow the
    // capitals.
    ExpectProperties(&DadosAverbacao2::ClassInfo,
                     {
                         {"Adicional", PK::Decimal, O, &TXSDecimal::ClassInfo, nullptr},
                         {"ApoliceSeguroAverbacao", PK::Object, ON, &ApoliceSeguro2::ClassInfo, nullptr},
                         {"Averbacao", PK::String, ON, nullptr, nullptr},
                         {"CTe", PK::Object, ON, &CTe3::ClassInfo, nullptr},
                         {"ChaveCTe", PK::String, ON, nullptr, nullptr},
                         {"ChaveNFe", PK::String, ON, nullptr, nullptr},
                         {"CodigoIntegracao", PK::Integer, O, nullptr, nullptr},
                         {"CodigoRetorno", PK::String, ON, nullptr, nullptr},
                         {"DataRetorno", PK::DateTime, ON, &TXSDateTime::ClassInfo, nullptr},
                         {"Desconto", PK::Decimal, O, &TXSDecimal::ClassInfo, nullptr},
                         {"Forma", PK::Enumeration, O, &FormaAverbacaoCTE_TypeInfo, nullptr},
                         {"IOF", PK::Decimal, O, &TXSDecimal::ClassInfo, nullptr},
                         {"MensagemRetorno", PK::String, ON, nullptr, nullptr},
                         {"NumeroCarga", PK::String, ON, nullptr, nullptr},
                         {"NumeroOS", PK::String, ON, nullptr, nullptr},
                         {"NummeroBooking", PK::String, ON, nullptr, nullptr},
                         {"Percentual", PK::Decimal, ON, &TXSDecimal::ClassInfo, nullptr},
                         {"Protocolo", PK::String, ON, nullptr, nullptr},
                         {"SeguradoraAverbacao", PK::Enumeration, O, &IntegradoraAverbacao_TypeInfo, nullptr},
                         {"SituacaoFechamento", PK::Enumeration, O, &SituacaoAverbacaoFechamento_TypeInfo, nullptr},
                         {"Status", PK::Enumeration, O, &StatusAverbacaoCTe_TypeInfo, nullptr},
                         {"Tipo", PK::Enumeration, O, &TipoAverbacaoCTe_TypeInfo, nullptr},
                         {"tentativasIntegracao", PK::Integer, O, nullptr, nullptr},
                     });
    ExpectProperties(&TokenCte2::ClassInfo, {{"Token", PK::String, ON, nullptr, nullptr}});
}

// The sent and returned records' twins of cargo classes: the cargo class's properties with
// this module's types, named differently where the service's tables say so.
TEST_F(CTe, TwinsOfCargoClassesCarryTheirProperties)
{
    using namespace WSCTe;
    namespace C = WSCargas;
    // Class is this module's record and Cargo the one it must match. Renamed lists "Property=Type"
    // for the properties whose type has another name here than in the cargo contract; a property
    // not listed must have the same type name in both.
    struct Twin {
        const TRemotableClass *Class;
        const TRemotableClass *Cargo;
        QStringList Renamed;
    };
    // The numbers in the names belong to each module and don't match across them. CentroResultado3
    // here is the cargo contract's CentroResultado4 and the reverse, NotaFiscal2 is its
    // NotaFiscal6, and Protocolos2 its Protocolos4. Pairing by equal name would compare two
    // different records.
    const Twin Twins[] = {
        {&Duplicata2::ClassInfo, &C::Duplicata2::ClassInfo, {}},
        {&CTeAnulacao2::ClassInfo, &C::CTeAnulacao2::ClassInfo, {}},
        {&CTeComplementar4::ClassInfo, &C::CTeComplementar2::ClassInfo, {}},
        {&CTeSubstituicao2::ClassInfo, &C::CTeSubstituicao2::ClassInfo, {}},
        {&ProdutoPerigoso2::ClassInfo, &C::ProdutoPerigoso2::ClassInfo, {}},
        {&QuantidadeCarga2::ClassInfo, &C::QuantidadeCarga2::ClassInfo, {}},
        {&UnidadeMedida3::ClassInfo, &C::UnidadeMedida3::ClassInfo, {}},
        {&OutroDocumento2::ClassInfo, &C::OutroDocumento2::ClassInfo, {}},
        {&ModalMultimodalContainerDocumento2::ClassInfo, &C::ModalMultimodalContainerDocumento2::ClassInfo, {}},
        {&NFe2::ClassInfo, &C::NFe2::ClassInfo, {"Transportador=Empresa2"}},
        {&NotaFiscal2::ClassInfo, &C::NotaFiscal6::ClassInfo, {}},
        {&Seguro2::ClassInfo, &C::Seguro2::ClassInfo, {}},
        {&DocumentoAnterior2::ClassInfo, &C::DocumentoAnterior2::ClassInfo, {}},
        {&DocumentoAnteriorPapel2::ClassInfo, &C::DocumentoAnteriorPapel2::ClassInfo, {}},
        {&ModalAereo2::ClassInfo, &C::ModalAereo2::ClassInfo, {}},
        {&ModalAquaviarioContainerDocumento2::ClassInfo, &C::ModalAquaviarioContainerDocumento2::ClassInfo, {}},
        {&CTe3::ClassInfo,
         &C::CTe3::ClassInfo,
         {"CTeComplementar=CTeComplementar4", "Emitente=Empresa2", "NotasFiscais=ArrayOfNotaFiscal"}},
        {&ModalAquaviarioContainer2::ClassInfo, &C::ModalAquaviarioContainer2::ClassInfo, {}},
        {&ModalFerroviarioFerrovia2::ClassInfo, &C::ModalFerroviarioFerrovia2::ClassInfo, {}},
        {&ModalMultimodal2::ClassInfo, &C::ModalMultimodal2::ClassInfo, {}},
        {&ModalMultimodalContainer2::ClassInfo, &C::ModalMultimodalContainer2::ClassInfo, {}},
        {&ModalFerroviario2::ClassInfo, &C::ModalFerroviario2::ClassInfo, {}},
        {&ModalAereoManuseio2::ClassInfo, &C::ModalAereoManuseio2::ClassInfo, {}},
        {&ModalAquaviario2::ClassInfo, &C::ModalAquaviario2::ClassInfo, {}},
        {&ModalAquaviarioBalsa2::ClassInfo, &C::ModalAquaviarioBalsa2::ClassInfo, {}},
        {&CentroResultado3::ClassInfo, &C::CentroResultado4::ClassInfo, {}},
        {&Protocolos2::ClassInfo, &C::Protocolos4::ClassInfo, {}},
        {&Observacao4::ClassInfo, &C::Observacao4::ClassInfo, {}},
        {&ICMS2::ClassInfo, &C::ICMS2::ClassInfo, {}},
        {&CTe4::ClassInfo,
         &C::CTe4::ClassInfo,
         {"CentroResultado=CentroResultado3", "CentroResultadoDestinatario=CentroResultado3",
          "CentroResultadoEscrituracao=CentroResultado3", "TransportadoraEmitente=Empresa2", "Veiculo=Veiculo2",
          "Motoristas=ArrayOfMotorista"}},
        {&ContaContabil2::ClassInfo, &C::ContaContabil2::ClassInfo, {}},
        {&Certificado2::ClassInfo, &C::Certificado2::ClassInfo, {}},
        {&Banco2::ClassInfo, &C::Banco2::ClassInfo, {}},
        {&GrupoPessoa2::ClassInfo, &C::GrupoPessoa2::ClassInfo, {}},
        {&TipoComunicacaoRastreador2::ClassInfo, &C::TipoComunicacaoRastreador2::ClassInfo, {}},
        {&Equipamento2::ClassInfo, &C::Equipamento2::ClassInfo, {"CentroResultado=CentroResultado4"}},
        {&Marca2::ClassInfo, &C::Marca2::ClassInfo, {}},
        {&TecnologiaRastreador2::ClassInfo, &C::TecnologiaRastreador2::ClassInfo, {}},
        {&Proprietario2::ClassInfo, &C::Proprietario2::ClassInfo, {"TransportadorTerceiro=Empresa2"}},
        {&ModalRodoviario2::ClassInfo,
         &C::ModalRodoviario2::ClassInfo,
         {"Motoristas=ArrayOfMotorista2", "Veiculos=ArrayOfVeiculo"}},
        {&SegmentoVeiculo2::ClassInfo, &C::SegmentoVeiculo2::ClassInfo, {}},
        {&Modelo2::ClassInfo, &C::Modelo2::ClassInfo, {}},
        {&ComponenteAdicional2::ClassInfo, &C::ComponenteAdicional2::ClassInfo, {}},
        {&Componente2::ClassInfo, &C::Componente2::ClassInfo, {}},
        {&FreteValor2::ClassInfo, &C::FreteValor2::ClassInfo, {}},
        {&ISS2::ClassInfo, &C::ISS2::ClassInfo, {}},
        {&Veiculo2::ClassInfo,
         &C::Veiculo4::ClassInfo,
         {"CentroResultado=CentroResultado4", "Motoristas=ArrayOfMotorista", "Reboques=ArrayOfVeiculo",
          "Transportador=Empresa2"}},
        {&CentroResultado4::ClassInfo, &C::CentroResultado3::ClassInfo, {}},
    };
    // The two lists further down hold 37 + 19 = 56 records. Eight of them have their properties
    // written out in the test before this one, and the other 48 are the twins, so no record of the
    // lists goes unchecked.
    EXPECT_EQ(std::size(Twins), 48u);
    for (const Twin &T : Twins)
        fiscal::ExpectTwin(T.Class, T.Cargo, Module, T.Renamed);
    // The service's figures: the sent record and its parts have 284 properties, 185 of them
    // nillable; the returned record and its companions 262, 80 of CTe4's 127 nillable.
    using Classes = std::initializer_list<const TRemotableClass *>;
    // Counts the properties that have the flag, over the classes given. It is meant for one flag
    // at a time: with two combined, a property having either of them would count.
    auto Count = [](Classes L, int Flag) {
        int N = 0;
        for (const TRemotableClass *C : L)
            for (int I = 0; I < C->PropCount; ++I)
                N += (C->Props[I].Flags & Flag) != 0;
        return N;
    };
    // The eight records checked property by property above bring 58 of these 284 properties,
    // DadosAverbacao2 alone 23; the other 226 belong to twins, 67 of them to CTe3.
    const Classes Sent = {&DadosCTes2::ClassInfo,
                          &Ocorrencia2::ClassInfo,
                          &Pedido2::ClassInfo,
                          &Duplicata2::ClassInfo,
                          &CTeAnulacao2::ClassInfo,
                          &CTeComplementar4::ClassInfo,
                          &CTeSubstituicao2::ClassInfo,
                          &ProdutoPerigoso2::ClassInfo,
                          &QuantidadeCarga2::ClassInfo,
                          &UnidadeMedida3::ClassInfo,
                          &OutroDocumento2::ClassInfo,
                          &ModalMultimodalContainerDocumento2::ClassInfo,
                          &NFe2::ClassInfo,
                          &NotaFiscal2::ClassInfo,
                          &ApoliceSeguro2::ClassInfo,
                          &Seguradora2::ClassInfo,
                          &RetornoOfArrayOfDadosAverbacao_S2VakUsz2::ClassInfo,
                          &DadosAverbacao2::ClassInfo,
                          &Seguro2::ClassInfo,
                          &TokenCte2::ClassInfo,
                          &DocumentoAnterior2::ClassInfo,
                          &DocumentoAnteriorPapel2::ClassInfo,
                          &ModalAereo2::ClassInfo,
                          &ModalAquaviarioContainerDocumento2::ClassInfo,
                          &CTe3::ClassInfo,
                          &ModalAquaviarioContainer2::ClassInfo,
                          &ModalFerroviarioFerrovia2::ClassInfo,
                          &ModalMultimodal2::ClassInfo,
                          &ModalMultimodalContainer2::ClassInfo,
                          &ModalFerroviario2::ClassInfo,
                          &ModalAereoManuseio2::ClassInfo,
                          &ModalAquaviario2::ClassInfo,
                          &ModalAquaviarioBalsa2::ClassInfo,
                          &CentroResultado3::ClassInfo,
                          &Protocolos2::ClassInfo,
                          &Observacao4::ClassInfo,
                          &ICMS2::ClassInfo};
    // CTe4 brings 127 of the 262 properties, and the 18 records after it the other 135. ICMS2 and
    // Observacao4 are counted with the sent records although CTe4 can hold an Observacao4 too, so
    // that no property is counted twice.
    const Classes Returned = {&CTe4::ClassInfo,
                              &ContaContabil2::ClassInfo,
                              &Certificado2::ClassInfo,
                              &Banco2::ClassInfo,
                              &GrupoPessoa2::ClassInfo,
                              &TipoComunicacaoRastreador2::ClassInfo,
                              &Equipamento2::ClassInfo,
                              &Marca2::ClassInfo,
                              &TecnologiaRastreador2::ClassInfo,
                              &Proprietario2::ClassInfo,
                              &ModalRodoviario2::ClassInfo,
                              &SegmentoVeiculo2::ClassInfo,
                              &Modelo2::ClassInfo,
                              &ComponenteAdicional2::ClassInfo,
                              &Componente2::ClassInfo,
                              &FreteValor2::ClassInfo,
                              &ISS2::ClassInfo,
                              &Veiculo2::ClassInfo,
                              &CentroResultado4::ClassInfo};
    EXPECT_EQ(Sent.size(), 37u);
    EXPECT_EQ(Returned.size(), 19u);
    // The number of optional properties is compared with the service's figure here and the number
    // of all properties with the same figure below. Only the two together show that no property
    // lacks the flag.
    EXPECT_EQ(Count(Sent, pfOptional), 284);
    EXPECT_EQ(Count(Sent, pfNillable), 185);
    EXPECT_EQ(Count(Returned, pfOptional), 262);
    EXPECT_EQ(CTe3::ClassInfo.PropCount, 67);
    EXPECT_EQ(CTe4::ClassInfo.PropCount, 127);
    EXPECT_EQ(Count({&CTe4::ClassInfo}, pfNillable), 80);
    // Adds up the properties whatever their flags. A property without pfOptional would leave this
    // total at 284 and lower the optional count above.
    int All = 0;
    for (const TRemotableClass *C : Sent)
        All += C->PropCount;
    EXPECT_EQ(All, 284) << "no property required or always written";
    All = 0;
    for (const TRemotableClass *C : Returned)
        All += C->PropCount;
    EXPECT_EQ(All, 262);
}

// One XML name in two namespaces stands for two types of the module; neither replaces
// the other, and each object is written under its own.
TEST_F(CTe, NamesSharedByTwoNamespaces)
{
    using namespace WSCTe;
    // TTypeInfo is the common base, so a pair may mix kinds: UnidadeMedida is an enumeration in
    // one namespace and a record in the other.
    struct Pair {
        const TTypeInfo *First, *Second;
        const char *XmlName, *FirstNs, *SecondNs;
    };
    const char *EmbCTe = "Dominio.ObjetosDeValor.Embarcador.CTe", *WsCTe = "Dominio.ObjetosDeValor.WebService.CTe";
    const Pair Pairs[] = {
        {&CTe3::ClassInfo, &CTe4::ClassInfo, "CTe", EmbCTe, WsCTe},
        {&CTeComplementar4::ClassInfo, &CTeComplementar3::ClassInfo, "CTeComplementar", EmbCTe, WsCTe},
        {&Motorista3::ClassInfo, &Motorista4::ClassInfo, "Motorista", "Dominio.ObjetosDeValor",
         "Dominio.ObjetosDeValor.Embarcador.Carga"},
        {&Observacao3::ClassInfo, &Observacao4::ClassInfo, "Observacao", EmbCTe, "Dominio.ObjetosDeValor.CTe"},
        {&CentroResultado3::ClassInfo, &CentroResultado4::ClassInfo, "CentroResultado",
         "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
        {&UnidadeMedida2_TypeInfo, &UnidadeMedida3::ClassInfo, "UnidadeMedida", "Dominio.Enumeradores", EmbCTe},
        {&ArrayOfCTe_TypeInfo, &ArrayOfCTe2_TypeInfo, "ArrayOfCTe", WsCTe, EmbCTe},
        {&ArrayOfMotorista_TypeInfo, &ArrayOfMotorista2_TypeInfo, "ArrayOfMotorista",
         "Dominio.ObjetosDeValor.Embarcador.Carga", "Dominio.ObjetosDeValor"},
        {&ArrayOfObservacao_TypeInfo, &ArrayOfObservacao2_TypeInfo, "ArrayOfObservacao", EmbCTe,
         "Dominio.ObjetosDeValor.CTe"},
    };
    for (const Pair &P : Pairs) {
        SCOPED_TRACE(P.XmlName);
        // A type is known on the wire by its namespace and name joined with "|". Both halves are
        // compared, since the second is the same for the two types of a pair.
        EXPECT_EQ(fiscal::XSDOf(P.First), fiscal::Ns(P.FirstNs) + QLatin1Char('|') + QLatin1String(P.XmlName));
        EXPECT_EQ(fiscal::XSDOf(P.Second), fiscal::Ns(P.SecondNs) + QLatin1Char('|') + QLatin1String(P.XmlName));
    }
    // The numbers of the arrays and of their items don't run together: ArrayOfCTe holds CTe4 and
    // ArrayOfCTe2 holds CTe3. The namespace decides, as an array and its items belong to the same
    // one here.
    EXPECT_EQ(static_cast<const TArrayInfo &>(ArrayOfCTe_TypeInfo).ItemType, &CTe4::ClassInfo);
    EXPECT_EQ(static_cast<const TArrayInfo &>(ArrayOfCTe2_TypeInfo).ItemType, &CTe3::ClassInfo);

    // Both CT-e records go out under "CTe", each in its namespace.
    CTe3 Sent;
    // The two records spell the property differently, Xml in the sent one and XML in the returned
    // one, and the element names checked below keep that difference.
    Sent.SetXml(QStringLiteral("<CTe/>"));
    CTe4 Returned;
    Returned.SetXML(QStringLiteral("<CTe/>"));
    const XNode A = ParseXml(SoapObjectToXml(&Sent)), B = ParseXml(SoapObjectToXml(&Returned));
    EXPECT_EQ(A.Name, QStringLiteral("CTe"));
    EXPECT_EQ(A.Ns, fiscal::Ns(EmbCTe));
    EXPECT_EQ(A.ChildNames(), QStringList({"Xml"}));
    EXPECT_EQ(B.Name, QStringLiteral("CTe"));
    EXPECT_EQ(B.Ns, fiscal::Ns(WsCTe));
    EXPECT_EQ(B.ChildNames(), QStringList({"XML"}));
}

// Property names go to the wire exactly as they are declared, with their irregular spellings and
// capitals: NummeroBooking, InticativoRetencaoIss, ChaveCTEReferenciado. They are part of the
// contract, so tidying one up would change the message.
TEST_F(CTe, NamesTravelLetterForLetter)
{
    using namespace WSCTe;
    DadosAverbacao2 Endorsement;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Endorsement)).Children.isEmpty()) << "nothing set, nothing written";
    Endorsement.SetNummeroBooking(QStringLiteral("BK-1"));
    // Zero is a value like any other: the property is written because it was set. The empty record
    // just above shows that an unset integer is left out, and the false of FlagIsendoContribuicoes
    // below follows the same rule.
    Endorsement.SettentativasIntegracao(0);
    Endorsement.SetSeguradoraAverbacao(IntegradoraAverbacao::Quorum);
    // The time is given in UTC, so the text ends in Z. It is set last and written first: elements
    // follow the order of the properties and not that of the calls.
    Endorsement.SetDataRetorno(new TXSDateTime(QDateTime(QDate(2024, 4, 2), QTime(9, 15), Qt::UTC)));
    XNode Root = ParseXml(SoapObjectToXml(&Endorsement));
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"DataRetorno", "NummeroBooking", "SeguradoraAverbacao", "tentativasIntegracao"}));
    EXPECT_EQ(Root.Child("DataRetorno")->Text, QStringLiteral("2024-04-02T09:15:00Z"));
    EXPECT_EQ(Root.Child("SeguradoraAverbacao")->Text, QStringLiteral("Quorum"));
    EXPECT_EQ(Root.Child("tentativasIntegracao")->Text, QStringLiteral("0"));

    ApoliceSeguro2 Policy;
    // Bradesco is the third value of its enumeration, as Quorum is of the other. Both records have
    // a property named SeguradoraAverbacao, so a mix-up of the two types would write a valid but
    // wrong name, which the two texts compared here would show.
    Policy.SetSeguradoraAverbacao(SeguradoraAverbacao::Bradesco);
    Root = ParseXml(SoapObjectToXml(&Policy));
    EXPECT_EQ(Root.Child("SeguradoraAverbacao")->Text, QStringLiteral("Bradesco"));

    Protocolos2 Protocol;
    // These names begin with a small letter, in contrast to most others, and must reach the wire
    // that way. The record is written under the cargo namespace although it belongs to this
    // module.
    Protocol.SetprotocoloIntegracaoCarga(12);
    Protocol.SetprotocoloIntegracaoPedido(34);
    Root = ParseXml(SoapObjectToXml(&Protocol));
    EXPECT_EQ(Root.ChildNames(), QStringList({"protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    EXPECT_EQ(Root.Ns, fiscal::Ns("Dominio.ObjetosDeValor.WebService.Carga"));

    CTe4 Returned;
    Returned.SetInticativoRetencaoIss(true);
    Returned.SetFlagIsendoContribuicoes(false);
    // The array is one element with a child for each number, named after the XML type, so 7 and 8
    // give two "int" children.
    Returned.SetProtocolosDePedidos(ArrayOfint{7, 8});
    Root = ParseXml(SoapObjectToXml(&Returned));
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"FlagIsendoContribuicoes", "InticativoRetencaoIss", "ProtocolosDePedidos"}));
    EXPECT_EQ(Root.Child("ProtocolosDePedidos")->ChildNames(), QStringList({"int", "int"}));

    CTe3 Sent;
    Sent.SetChaveCTEReferenciado(QStringLiteral("35240311222333000181570010000012341000012343"));
    Sent.SetNaturezaOP(QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
    Root = ParseXml(SoapObjectToXml(&Sent));
    EXPECT_EQ(Root.ChildNames(), QStringList({"ChaveCTEReferenciado", "NaturezaOP"}));
}

TEST_F(CTe, FreeingARecordFreesItsTree)
{
    using namespace WSCTe;
    // The sent CT-e: its eleven arrays in property order, each emptied after its items,
    // then its objects in property order, the modal records with what they hold.
    auto *Sent = new CTe3;
    QList<const TRemotable *> Want;
    auto *Container = new ModalAquaviarioContainer2;
    auto *Earlier = new DocumentoAnterior2;
    auto *Paper = new DocumentoAnteriorPapel2;
    auto *NFe = new NFe2;
    auto *Note = new NotaFiscal2;
    auto *ByTaxpayer = new Observacao3, *ByAuthority = new Observacao3;
    auto *Other = new OutroDocumento2;
    auto *Dangerous = new ProdutoPerigoso2;
    auto *Quantity = new QuantidadeCarga2;
    auto *Insurance = new Seguro2;
    // The arrays are filled from the last property to the first, the reverse of the order expected
    // on freeing. If freeing followed the order of the calls, Insurance would come first and not
    // Container.
    Sent->SetSeguros(ArrayOfSeguro{Insurance});
    Sent->SetQuantidadesCarga(ArrayOfQuantidadeCarga{Quantity});
    Sent->SetProdutosPerigosos(ArrayOfProdutoPerigoso{Dangerous});
    Sent->SetOutrosDocumentos(ArrayOfOutroDocumento{Other});
    Sent->SetObservacoesFisco(ArrayOfObservacao{ByAuthority});
    Sent->SetObservacoesContribuinte(ArrayOfObservacao{ByTaxpayer});
    Sent->SetNotasFiscais(ArrayOfNotaFiscal{Note});
    Sent->SetNFEs(ArrayOfNFe{NFe});
    Sent->SetDocumentosAnterioresDePapel(ArrayOfDocumentoAnteriorPapel{Paper});
    Sent->SetDocumentosAnteriores(ArrayOfDocumentoAnterior{Earlier});
    Sent->SetContainers(ArrayOfModalAquaviarioContainer{Container});
    auto *Annulment = new CTeAnulacao2;
    auto *Sender = new Pessoa2;
    auto *Road = new ModalRodoviario2;
    auto *Driver = new Motorista3;
    auto *Truck = new Veiculo2;
    // The vehicles are set before the drivers, yet the driver is expected first, because
    // Motoristas stands before Veiculos in the record.
    Road->SetVeiculos(ArrayOfVeiculo{Truck});
    Road->SetMotoristas(ArrayOfMotorista2{Driver});
    auto *Freight = new FreteValor2;
    auto *Icms = new ICMS2;
    Freight->SetICMS(Icms);
    // The objects too are set out of order. By property they are freed as CTeAnulacao,
    // ModalRodoviario, Remetente and ValorFrete.
    Sent->SetValorFrete(Freight);
    Sent->SetModalRodoviario(Road);
    Sent->SetRemetente(Sender);
    Sent->SetCTeAnulacao(Annulment);
    // From here on the pointers are only compared with those noted in Destroyed; what they pointed
    // to is gone.
    delete Sent;
    // A record is noted after what it holds: Driver and Truck before Road, Icms before Freight,
    // and the CT-e itself last. An object freed twice or not at all would change the list as well.
    EXPECT_EQ(
        Destroyed,
        QList<const TRemotable *>({Container, Earlier, Paper, NFe, Note, ByTaxpayer, ByAuthority, Other, Dangerous,
                                   Quantity, Insurance, Annulment, Driver, Truck, Road, Sender, Icms, Freight, Sent}));

    // An endorsement holds a whole CT-e and its policy; the envelope of the search frees
    // every endorsement.
    Destroyed.clear();
    auto *Answer = new RetornoOfArrayOfDadosAverbacao_S2VakUsz2;
    auto *First = new DadosAverbacao2, *Second = new DadosAverbacao2;
    auto *Policy = new ApoliceSeguro2;
    auto *Insurer = new Seguradora2;
    Policy->SetSeguradora(Insurer);
    auto *Record = new CTe3;
    // The CT-e is set before the policy but freed after it, since ApoliceSeguroAverbacao stands
    // before CTe in the record. Second holds nothing and still has to be freed as an item of the
    // array.
    First->SetCTe(Record);
    First->SetApoliceSeguroAverbacao(Policy);
    Answer->SetObjeto(ArrayOfDadosAverbacao{First, Second});
    delete Answer;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Insurer, Policy, Record, First, Second, Answer}));

    // The returned CT-e: its six arrays of objects first (the int32 array holds none),
    // then its objects; a vehicle frees its trailers depth first.
    Destroyed.clear();
    auto *Returned = new CTe4;
    auto *Account = new ContaContabil2;
    auto *Observation = new Observacao4;
    auto *Vehicle = new Veiculo2, *Trailer = new Veiculo2, *Inner = new Veiculo2;
    auto *Centre = new CentroResultado3;
    // Vehicles nest through their own trailers: Inner hangs on Trailer and Trailer on Vehicle, so
    // the expected order is Inner, Trailer, Vehicle.
    Trailer->SetReboques(ArrayOfVeiculo{Inner});
    Vehicle->SetReboques(ArrayOfVeiculo{Trailer});
    Returned->SetVeiculo(Vehicle);
    Returned->SetCentroResultado(Centre);
    Returned->SetObservacoesContribuinte(ArrayOfObservacao2{Observation});
    Returned->SetContasContabeis(ArrayOfContaContabil{Account});
    // Three numbers add nothing to the list of freed objects. They are set to show that an array
    // of plain values among the arrays of objects doesn't disturb the order.
    Returned->SetProtocolosDePedidos(ArrayOfint{1, 2, 3});
    delete Returned;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Account, Observation, Centre, Inner, Trailer, Vehicle, Returned}));
}

TEST_F(CTe, ASecondInitializationRegistersNothing)
{
    // The log is counted besides the registry because refused calls are logged too, as the replay
    // shows. An unchanged count therefore means that the second initialization made no
    // registration call under this module, not only that its calls were refused.
    const int Before = int(SoapRegistrationLog().Entries(Module).size());
    const int Types = int(RemClassRegistry()->Entries().size());
    WSCTe::InitializeModule();
    // Finalizing must not take the types away either: both counts are compared after it, the
    // second over the types of all modules.
    WSCTe::FinalizeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(Module).size(), Before);
    EXPECT_EQ(RemClassRegistry()->Entries().size(), Types);
}
