/*
 * Describes as data the fields that a page of a bank tab can have, a row for each: role, caption,
 * kind of control and the pattern of its default name. CamposDaPagina picks the rows by the page's
 * kind, joins them in order and returns a new list. In a pattern "%" stands for the tab's suffix
 * and "#" for "Doc" on the PAGFOR DOC page. One role can occur on several pages of a tab, so the
 * patterns must keep their names apart. The account rows are built at program start, so static
 * initialisers elsewhere must not call the function.
 */
#include "paymethod/campos_pagina.h"

namespace {
using T = TTipoCampo;
using R = TPapel;

// The social-security payment code's description (KORVA_RH.PARAMETRO_PAGAMENTO_INSS.DESCRICAO).
constexpr int kDescricaoInss = 400;

// The favoured account; "#" is where a second page's names differ (the DOC page's).
const std::vector<TCampoPagina> kConta = {
    {R::CODIGO_BANCO_FORNECEDOR, "Banco", T::Edit, "dbeCodBancoForn#%", 45, false, true},
    {R::BotaoBanco, "...", T::BotaoBanco, "psqBanco#%1", 23},
    {R::BANCO_CREDITO, "", T::Texto, "dbtBancoCredito#%", 410},
    {R::CODIGO_AGENCIA_FORNECEDOR, "Agência", T::Edit, "dbAgForn#%", 60, false, true, "lblAgForn#%"},
    {R::DIGITO_AGENCIA_FORNECEDOR, "Dígito", T::Edit, "dbDigAgForn#%", 30, false, false, "lblDigAgForn#%"},
    {R::CONTA_CORRENTE_FORNECEDOR, "Conta Corrente", T::Edit, "dbCcForn#%", 110, false, false, "lblContaForn#%"},
    {R::DIGITO_CONTA_FORNECEDOR, "Dígito", T::Edit, "dbDigCcForn#%", 30, false, false, "lblDigContaForn#%"},
};
} // namespace

// ListaDoBanco changes the result for Credito and Tributo only; the other kinds give the same rows
// with either value. The list is built anew on each call, so a caller that needs it often may want
// to keep it. A kind without a case would come back as an empty list, not as an error.
std::vector<TCampoPagina> CamposDaPagina(TTipoPagina Tipo, bool ListaDoBanco)
{
    // Rows keep the order in which they are joined here. Nothing in a row says which panel a field
    // belongs to, so a panel's row has to stay just ahead of the fields it is meant for.
    std::vector<TCampoPagina> c;
    // The parameter is spelled out as a vector so that a braced list of rows can be passed
    // straight in; an auto parameter could not deduce its type from one. The rows are copied,
    // which leaves the shared kConta whole for the next page that joins it.
    const auto junta = [&c](const std::vector<TCampoPagina> &l) { c.insert(c.end(), l.begin(), l.end()); };
    // There is no default on purpose of use: a compiler that checks switches over enums can then
    // point out a new TTipoPagina left without its case. Keep the break at the end of each case,
    // or the rows of the next kind would be joined as well.
    switch (Tipo) {
    case TTipoPagina::Credito:
        // Off the DOC page "#" adds nothing: with the suffix "BB", "dbAgForn#%" becomes
        // dbAgFornBB. The "1" that ends "psqBanco#%1" matters, because the button here is
        // psqBancoBB1 while the boleto page's is psqBancoBB; without it the two would share one
        // name.
        junta(kConta);
        // The rows are positional. In the description's row the two nulls hold the places of the
        // caption's control name and of the column, so that kDescricaoInss lands in the place
        // after them. TIPO_CHAVE and CHAVE_PIX are on the Pix page too, under other patterns.
        junta({{R::PainelTipoConta, "", T::Painel, "pnlTipoConta%", 0, true, true},
               {R::TIPO_CONTA, "Tipo de Conta", T::Grupo, "rgTipoConta%", 200, true, true},
               {R::PainelCamara, "", T::Painel, "pnlCamaraCompensacao%", 0, true},
               {R::CODIGO_COMPENSACAO, "Câmara de Compensação", T::Grupo, "rgCamaraCompensacao%", 240, true},
               {R::INDICATIVO_FORMA_PAGAMENTO, "Forma de Pagamento", T::Grupo, "rgIndicativoForma%", 260, true},
               {R::TIPO_DOCUMENTO, "Tipo de Documento", T::Grupo, "rgTipoDocumento%", 300, true},
               {R::HORA_CONSULTA_SALDO, "Hora Consulta Saldo", T::Edit, "dbeHoraConsultaSaldo%", 50, true, false,
                "lblHoraConsultaSaldo%"},
               {R::PainelFilial, "", T::Painel, "pnlFilialCC%", 0, true, true},
               {R::CODIGO_FILIAL, "Filial", T::Edit, "dbeFilial%", 40, true, true},
               {R::BotaoFilial, "...", T::BotaoBanco, "psqFilial%", 23, true},
               {R::NomeFilial, "", T::Rotulo, "lblFilial%", 200, true},
               {R::CODIGO_PARAMETRO_PAG_INSS, "Código Pagamento", T::Edit, "dbeCodigoPagamento%", 50, true, true,
                "lblCodigoPagamento%"},
               {R::BotaoCodigoPagamento, "...", T::BotaoBanco, "psqCodigoPagamento%", 23, true},
               {R::DESCRICAO_PARAMETRO_PAG_INSS, "", T::TextoLongo, "dbtDescricaoPagamento%", 860, true, true, nullptr,
                nullptr, kDescricaoInss},
               {R::PainelPix, "", T::Painel, "pnlPix%", 0, true, true},
               {R::TIPO_CHAVE, "Tipo PIX", T::Grupo, "rgTipoChave%", 420, true},
               {R::CHAVE_PIX, "CHAVE PIX", T::Memo, "edtChavePix%", 300, true}});
        // FINALIDADE_DOC is on the page either way, but as the list cmbFinalidadeDoc% here and as
        // the group rgTipoServico% in the other branch. COMP_TIPO_SERVICO and FINALIDADE_TED exist
        // only with the lists, and PainelTipoServico only without them, so code that asks for one
        // of these roles must allow for the page not having it.
        if (ListaDoBanco)
            // Only where the tab names them: not every bank of database lists takes them.
            junta({{R::FINALIDADE_DOC, "Tipo do Serviço / Tipo do Pagamento", T::Lista, "cmbFinalidadeDoc%", 440, true,
                    true},
                   {R::COMP_TIPO_SERVICO, "Complemento", T::Lista, "cmbCompTipoServico%", 440, true},
                   {R::FINALIDADE_TED, "Finalidade TED", T::Lista, "cmbFinalidadeTed%", 440, true, true}});
        else
            junta({{R::PainelTipoServico, "", T::Painel, "pnlTipoServico%", 0, true, true},
                   {R::FINALIDADE_DOC, "Finalidade", T::Grupo, "rgTipoServico%", 860, true, true}});
        // Joined after the choice above, so that the observation closes the page whichever
        // service-type fields went in.
        junta({{R::PainelObservacao, "", T::Painel, "pnlObservacao%", 0, true, true},
               {R::OBSERVACAO_PAGFOR, "Observação Pagamento Eletrônico", T::DoTitulo, "dbmObservacao%", 600, true}});
        break;
    case TTipoPagina::Doc:
        // The same account rows as on the credit page, told apart by "#": with the suffix "BB",
        // "dbAgForn#%" gives dbAgFornDocBB here and dbAgFornBB there. A row added to kConta
        // therefore shows up on both pages and needs the "#" in its names.
        junta(kConta);
        // These rows belong to this page alone, so most write "Doc" into the name themselves; the
        // balance hour's caption uses "#" and ends up with the same "Doc". FinalidadeDocD is a
        // role of its own because the page already has a FINALIDADE_DOC. Its role text is no
        // column's name, which is why the row ends by naming the column both groups edit.
        junta({{R::CAMPO_LIVRE, "Tipo DOC/TED", T::Grupo, "rgTipoDocTed%", 360, true, true},
               {R::HORA_CONSULTA_SALDO, "Hora Consulta Saldo", T::Edit, "dbeHoraConsultaSaldoDoc%", 50, false, false,
                "lblHoraConsultaSaldo#%"},
               {R::TIPO_CONTA, "Tipo de Conta", T::Grupo, "rgTipoContaDoc%", 860, true, true},
               {R::FINALIDADE_DOC, "Finalidade", T::Grupo, "rgFinalidadeDoc%", 860, true, true},
               // a DOC/TED to the same holder has purposes of its own
               {R::FinalidadeDocD, "Finalidade", T::Grupo, "rgFinalidadeDocD%", 860, true, true, nullptr,
                "FINALIDADE_DOC"}});
        break;
    // The layout group, the lamp, the bar-code edit and its clear button have no pattern here:
    // their names come from the tab's Boleto description. The "TT" in the service, occurrence and
    // document groups separates them from the credit page's groups of the same roles, as in
    // rgTipoServicoTTBB against rgTipoServicoBB.
    case TTipoPagina::Titulo:
        // The bank that issued the bill and its bar-code type, each with its name shown.
        junta({{R::CODIGO_BANCO_FORNECEDOR, "Banco", T::Edit, "dbtCodBancoForn%", 45, false, true},
               {R::BotaoBanco, "...", T::BotaoBanco, "psqBanco%", 23},
               {R::NomeBanco, "", T::Rotulo, "lblBancoForn%", 240},
               {R::CadastroBanco, "Cadastrar Bancos", T::Botao, "cadBanco%", 60},
               {R::ID_TIPO_CODBAR, "Tipo Código Barra", T::Edit, "dbtTipoCodBar%", 50, false, true},
               {R::BotaoTipo, "...", T::BotaoBanco, "psqTipoCodBar%", 23},
               {R::NomeTipo, "", T::Rotulo, "lblTipoCodBar%", 300},
               {R::LAYOUT, " Tipo Lay-Out ", T::Layout, "", 300, false, true},
               {R::Led, "Leitor CodBar", T::Led, "", 14},
               {R::CODIGO_BARRA, "Código de Barras / Linha Digitável", T::CodigoBarra, "", 440, false, true,
                "lblCodBar%"},
               {R::LimpaCodigo, "Limpar", T::Botao, "", 60},
               {R::GRADE, "", T::Grade, "pnlGradeCampos%", 860, false, true},
               {R::PAGAMENTO_FGTS, "Pagamento de FGTS", T::Marca, "ckPagFGTS%", 160, true, true},
               {R::FINALIDADE_DOC, "Tipo de Serviço", T::Grupo, "rgTipoServicoTT%", 860, true, true},
               {R::INDICATIVO_FORMA_PAGAMENTO, "Código de Ocorrência", T::Grupo, "rgOcorrenciaTT%", 300, true, true},
               {R::TIPO_DOCUMENTO, "Tipo de Documento", T::Grupo, "rgTipoDocumentoTT%", 500, true},
               // The payer and the drawer, one line each, their names of sixty capitals whole.
               {R::PainelPagador, "", T::Painel, "pnlPagador%", 0, true, true},
               {R::RAZAO_SOCIAL_PAGADOR, "Pagador", T::Edit, "dbePagador%", 420, true},
               {R::TIPO_PESSOA_PAGADOR, "Pessoa", T::Pessoa, "rgTipoPessoaPagador%", 190, true},
               {R::CNPJ_CPF_PAGADOR, "CNPJ/CPF", T::Edit, "dbeCnpjCpfPagador%", 120, true},
               {R::RAZAO_SOCIAL_SACADOR, "Sacador", T::Edit, "dbeSacador%", 420, true, true},
               {R::TIPO_PESSOA_SACADOR, "Pessoa", T::Pessoa, "rgTipoPessoaSacador%", 190, true},
               {R::CNPJ_CPF_SACADOR, "CNPJ/CPF", T::Edit, "dbeCnpjCpfSacador%", 120, true}});
        break;
    case TTipoPagina::Tributo:
        // FINALIDADE_DOC has to remain the last row, since the step after this list replaces
        // whatever stands at the end. TIPO_DOCUMENTO is a typed edit with a button on this page,
        // while the credit, boleto and DDA pages offer it as a group.
        junta({{R::CODIGO_RECEITA_TRIBUTO, "Código Receita", T::Edit, "dbeCodigoReceita%", 60, false, true},
               {R::BotaoReceita, "...", T::BotaoBanco, "psqCodReceita%", 23, true},
               {R::ID_CONTRIBUINTE, "Identificação Contribuinte", T::Edit, "dbeIdContribuinte%", 150},
               {R::NOME_CONTRIBUINTE, "Nome Contribuinte", T::Edit, "dbeNomeContribuinte%", 420},
               {R::TIPO_CONTRIBUINTE, "Tipo Contribuinte", T::Grupo, "rgTipoContribuinte%", 860, true, true},
               {R::pnlDataExercicio, "", T::Painel, "pnlDataExercicio%", 0, false, true},
               {R::EXERCICIO, "Exercício", T::Edit, "dbeExercicio%", 90, false, false, "lblExercicio%"},
               {R::pnlNumReferencia, "", T::Painel, "pnlNumReferencia%", 0},
               {R::NUMERO_REFERENCIA_TRIBUTO, "Número Referência", T::Edit, "dbeReferenciaTributo%", 130, false, false,
                "lblReferenciaTributo%"},
               {R::pnlParcelaTributo, "", T::Painel, "pnlParcelaTributo%", 0},
               {R::NUMERO_PARCELA_NOTIFICACAO, "Parcela / Notificação", T::Edit, "dbeParcela%", 110},
               {R::pnlReceitaTributo, "", T::Painel, "pnlReceitaTributo%", 0, false, true},
               {R::VALOR_RECEITA_BRUTA_ACUMULADA, "Receita Bruta Acumulada", T::Edit, "dbeReceitaBruta%", 100},
               {R::pnlValorOutrasEntidades, "", T::Painel, "pnlValorOutrasEntidades%", 0},
               {R::VALOR_OUTRAS_ENTIDADES, "Valor Outras Entidades", T::Edit, "dbeOutrasEntidades%", 100},
               {R::pnlHonorario, "", T::Painel, "pnlHonorario%", 0},
               {R::VALOR_HONORARIO, "Honorários", T::Edit, "dbeHonorario%", 100},
               {R::pnlIeTributo, "", T::Painel, "pnlIeTributo%", 0, false, true},
               {R::INSCRICAO_ESTADUAL, "Inscrição Estadual / Município", T::Edit, "dbeInscricaoEstadual%", 130},
               {R::pnlDividaAtivaTributo, "", T::Painel, "pnlDividaAtivaTributo%", 0},
               {R::CODIGO_DIVIDA_ATIVA, "Dívida Ativa / Etiqueta", T::Edit, "dbeDividaAtiva%", 130},
               {R::pnlCodigoPagamento, "", T::Painel, "pnlCodigoPagamento%", 0, false, true},
               {R::CODIGO_PARAMETRO_PAG_INSS, "Código Pagamento", T::Edit, "dbtCodigoPagamento%", 50, false, false,
                "lblCodigoPagamento%"},
               {R::BotaoCodigoPagamento, "...", T::BotaoBanco, "psqCodigoPagamento%", 23, true},
               {R::DESCRICAO_PARAMETRO_PAG_INSS, "", T::TextoLongo, "dbtDescricaoPagamento%", 860, false, true, nullptr,
                nullptr, kDescricaoInss},
               {R::pnlTipoDocumentoTrib, "", T::Painel, "pnlTipoDocumentoTrib%", 0, true, true},
               {R::TIPO_DOCUMENTO, "Tipo Documento", T::Edit, "dbeTipoDocumentoTrib%", 40, true},
               {R::BotaoTipoDocumento, "...", T::BotaoBanco, "psqTipoDocumentoTrib%", 23, true},
               {R::pnlFGTS, "", T::Painel, "pnlFGTS%", 0, false, true},
               {R::ID_FGTS, "Identificação FGTS", T::Edit, "dbeIdFgts%", 140},
               {R::NUMERO_LACRE_CONECT_SOCIAL, "Lacre", T::Edit, "dbeLacre%", 90},
               {R::DIGITO_LACRE_CONECT_SOCIAL, "Dígito", T::Edit, "dbeDigitoLacre%", 30},
               {R::pnlTipoServicoTributo, "", T::Painel, "pnlTipoServicoTributo%", 0, false, true},
               {R::FINALIDADE_DOC, "Tipo de Serviço", T::Grupo, "rgTipoServicoTributo%", 500, true}});
        // Swaps the service-type group for a list of the same role by overwriting the last row, so
        // the field keeps its place behind pnlTipoServicoTributo%. With the suffix "BB" the page
        // then has cmbFinalidadeDocTributoBB and no rgTipoServicoTributoBB. A row added after the
        // group would be the one overwritten, leaving the page with both the group and the list.
        if (ListaDoBanco)
            c.back() = {R::FINALIDADE_DOC, "Tipo do Serviço", T::Lista, "cmbFinalidadeDocTributo%", 440};
        break;
    case TTipoPagina::Ipva:
        // Roles shared with the tax form carry "Ipva" in their names, as in dbeExercicioIpva%
        // against dbeExercicio%; RENAVAM, the plate, the state and the municipality are on no
        // other page and need no such mark. The instalment is a group of choices here but a typed
        // edit on the tax form.
        junta({{R::RENAVAM, "RENAVAM", T::Edit, "dbeRenavam%", 110, false, true},
               {R::NOVO_RENAVAM, "Novo RENAVAM", T::Edit, "dbeNovoRenavam%", 110},
               {R::PLACA, "Placa", T::Edit, "dbePlaca%", 80},
               {R::UNIDADE_FEDERATIVA, "UF", T::Edit, "dbeUf%", 30, false, true},
               {R::CODIGO_MUNICIPIO, "Município", T::Edit, "dbeMunicipio%", 70},
               {R::EXERCICIO, "Exercício", T::Edit, "dbeExercicioIpva%", 60},
               {R::ID_CONTRIBUINTE, "Identificação Contribuinte", T::Edit, "dbeIdContribuinteIpva%", 150, false, true},
               {R::TIPO_CONTRIBUINTE, "Tipo Contribuinte", T::Grupo, "rgTipoContribuinteIpva%", 860, true, true},
               {R::pnlParcelaIpva, "", T::Painel, "pnlParcelaIpva%", 0, false, true},
               {R::NUMERO_PARCELA_NOTIFICACAO, "Parcela", T::Grupo, "rgParcelaIpva%", 860, true}});
        break;
    // The rows with an empty pattern take their names from the tab's Contas description, where the
    // typed-line blocks share one pattern with "%1" for the block's number and the first may have
    // a name of its own. The payment date has a default pattern because Contas holds no name for
    // it.
    case TTipoPagina::ContasTributos:
        // The names of the entry's controls are the collection page's (paginas_codigo.h).
        junta({{R::LAYOUT, " Tipo Lay-Out ", T::Layout, "", 300, false, true},
               {R::Led, "Leitor CodBar", T::Led, "", 14, true},
               {R::CODIGO_BARRA_BOLETO, "Código de Barras", T::Edit, "", 340, false, true},
               {R::LimpaCodBar, "Limpar", T::Botao, "", 60},
               {R::LINHA_DIGITAVEL_BLOCO1, "Linha Digitável", T::Edit, "", 100, false, true},
               {R::LINHA_DIGITAVEL_BLOCO2, "", T::Edit, "", 100},
               {R::LINHA_DIGITAVEL_BLOCO3, "", T::Edit, "", 100},
               {R::LINHA_DIGITAVEL_BLOCO4, "", T::Edit, "", 100},
               {R::LimpaLinha, "Limpar", T::Botao, "", 60},
               {R::DATA_VENCIMENTO_BOLETO, "Vencimento", T::Data, "", 90, false, true},
               {R::DATA_PAGAMENTO_BOLETO, "Pagamento", T::Data, "dbePagamentoCtaTri%", 90},
               {R::VALOR, "Valor", T::Edit, "", 110},
               {R::PAGAMENTO_FGTS, "Pagamento de FGTS", T::Marca, "ckPagFGTS%", 160},
               {R::pnlFGTSCtaTri, "", T::Painel, "pnlFGTSCtaTri%", 0, false, true},
               {R::ID_FGTS, "Identificação FGTS", T::Edit, "dbeIdFgtsCtaTri%", 140},
               {R::NUMERO_LACRE_CONECT_SOCIAL, "Lacre", T::Edit, "dbeLacreCtaTri%", 90},
               {R::DIGITO_LACRE_CONECT_SOCIAL, "Dígito", T::Edit, "dbeDigitoLacreCtaTri%", 30}});
        break;
    case TTipoPagina::Pix:
        // The key and its type are also on the credit page, as edtChavePix% and rgTipoChave%. The
        // different patterns here let a tab have both pages without two controls of one name.
        junta({{R::TIPO_CHAVE, "Tipo de Chave", T::Grupo, "rgTipoChavePix%", 420, false, true},
               {R::CHAVE_PIX, "Chave Pix", T::Memo, "memoChavePix%", 400, false, true},
               {R::PIX_QRCODE, "Pix QRCode", T::Memo, "memoQRCodePix%", 400},
               {R::TIPO_CONTA, "Tipo de Conta", T::Grupo, "rgTipoContaPix%", 420, true, true},
               {R::FINALIDADE_DOC, "Tipo de Serviço", T::Grupo, "rgTipoServicoPix%", 860, true, true}});
        break;
    case TTipoPagina::ChequeOp: junta({{R::INSTRUCAO, "Instrução", T::Edit, "dbeInstrucao%", 500, false, true}}); break;
    case TTipoPagina::Dda:
        // The bank's code and button repeat the account's roles under "Dda" names, since "#" can
        // only give "Doc"; a TConsultaBanco set to this page looks for that pair of roles.
        // CAMPO_LIVRE is a typed edit here, whereas the DOC page uses the same column for its
        // DOC/TED group.
        junta({{R::CODIGO_BANCO_FORNECEDOR, "Banco", T::Edit, "dbeCodBancoFornDda%", 45, false, true},
               {R::BotaoBanco, "...", T::BotaoBanco, "psqBancoDda%", 23},
               {R::BANCO_CREDITO, "", T::Texto, "dbtBancoCreditoDda%", 410},
               {R::CODIGO_RASTREAMENTO, "Código Rastreamento", T::Edit, "dbeRastreamento%", 220, false, true},
               {R::TIPO_CONTA, "Tipo de Conta", T::Grupo, "rgTipoContaDda%", 300, true, true},
               {R::TIPO_DOCUMENTO, "Tipo de Documento", T::Grupo, "rgTipoDocumentoDda%", 500, true, true},
               {R::Painel, "", T::Painel, "pnlDda%", 0, false, true},
               {R::MOEDA, "Moeda", T::Edit, "dbeMoeda%", 30},
               {R::CAMPO_LIVRE, "Campo Livre", T::Edit, "dbeCampoLivre%", 230},
               {R::DIGITO_CODIGO_BARRA, "Dígito Código Barra", T::Edit, "dbeDigitoCodigoBarra%", 30},
               {R::RECONHECIMENTO_DIVIDA, "Reconhecimento Dívida", T::Edit, "dbeReconhecimentoDivida%", 30},
               {R::CODIGO_MOTIVO_ALEGACAO, "Código Motivo Alegação", T::Edit, "dbeMotivoAlegacao%", 50}});
        break;
    }
    // The caller gets a list of its own and can change it without touching kConta or the result of
    // a later call.
    return c;
}
