// The payable title's record rules: defaults of a new title, the checks before it is
// saved, what follows a save, the refresh when editing starts and the delete refusals.
#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "payables/u_titulo_pagar.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/data/dbtables.h"
#include "platform/data/formatsettings.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

#include <cmath>

namespace {

const QString kTag = QStringLiteral("/*PRG #4043*/");

QVariant Valor(TDataSet *D, const char *Campo)
{
    return D->FieldByName(QLatin1String(Campo))->Value();
}
void Define(TDataSet *D, const char *Campo, const QVariant &V)
{
    D->FieldByName(QLatin1String(Campo))->SetValue(V);
}

QDateTime HojeEstacao()
{
    return QDateTime(RelogioLocal()().date(), QTime(0, 0), Qt::UTC);
}

QString NomeEmpresa(const QVariant &Codigo)
{
    return BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                      QStringLiteral("Codigo_Empresa"), QString(), Codigo)
        .toString();
}

QString SituacaoTexto(const QString &Codigo)
{
    if (Codigo == QLatin1String("N"))
        return QStringLiteral("Pendente");
    if (Codigo == QLatin1String("V"))
        return QStringLiteral("Vistado");
    if (Codigo == QLatin1String("A"))
        return QStringLiteral("Aprovado");
    if (Codigo == QLatin1String("R"))
        return QStringLiteral("Não Aprovado");
    return QString();
}

bool EmpresaPermitida(TQuery *Q, const QVariant &Empresa)
{
    Q->Close();
    TParam *p = Q->ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    if (Empresa.isNull()) {
        p->SetDataType(ftFloat);
        p->Clear();
    } else
        p->SetAsFloat(Empresa.toDouble());
    Q->Open();
    const bool ok = !Q->IsEmpty();
    Q->Close();
    return ok;
}

} // namespace

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet *D)
{
    Define(D, "SEQUENCIAL_TITULO_PAGAR",
           PrimeiraLinha(QStringLiteral("SELECT %1 KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL").arg(kTag))
               .value(0));
    const QVariant filtro = Combo_Empresa->KeyValue();
    const QVariant empresa = !filtro.isNull() && filtro.toDouble() != 0 ? filtro : EmpresaAtual();
    Define(D, "CODIGO_EMPRESA", empresa);
    Define(D, "RAZAO_SOCIAL_EMPRESA", NomeEmpresa(empresa));
    // The collecting company follows the session's company, whatever the filter names.
    const QVariant atual = EmpresaAtual();
    const QVector<QVariant> p = PrimeiraLinha(
        QStringLiteral("SELECT %1 CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = "
                       ":CODIGO_EMPRESA")
            .arg(kTag),
        {{QStringLiteral("CODIGO_EMPRESA"), atual}});
    const QVariant local = !p.isEmpty() && !p[0].isNull() ? p[0] : atual;
    Define(D, "CODIGO_EMPRESA_LOCAL", local);
    Define(D, "RAZAO_SOCIAL_LOCAL", NomeEmpresa(local));
    Define(D, "CODIGO_USUARIO", CodigoUsuarioAtual());
    Define(D, "ORIGEM", QStringLiteral("D"));
    Define(D, "USUARIO_CRIACAO", UsuarioAtual());
    Define(D, "MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    for (const char *c :
         {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
          "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO"})
        Define(D, c, 0);
    Define(D, "TIPO_DESCONTO", QStringLiteral("P"));
    Define(D, "DESC_TIPO_DESCONTO", QStringLiteral("%"));
    Define(D, "VALOR_FECHAMENTO_CAMBIO", 0);
    // The species the user may use: DUP first, then TIT, then any other.
    const QVector<QVariant> especie = PrimeiraLinha(
        QStringLiteral(
            "SELECT %1 SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE FROM (\n"
            "  SELECT 1 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM KORVA_FIN.ESPECIE_TITULO E\n"
            "   WHERE E.CODIGO_ESPECIE = 'DUP' AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U\n"
            "         WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
            "  UNION ALL\n"
            "  SELECT 2 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM KORVA_FIN.ESPECIE_TITULO E\n"
            "   WHERE E.CODIGO_ESPECIE = 'TIT' AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U\n"
            "         WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
            "  UNION ALL\n"
            "  SELECT 3 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM KORVA_FIN.ESPECIE_TITULO E\n"
            "   WHERE E.CODIGO_ESPECIE NOT IN ('DUP', 'TIT') AND EXISTS (SELECT 1 FROM\n"
            "         KORVA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
            "         AND U.USUARIO = :USUARIO)\n"
            ") ORDER BY ORDEM, CODIGO_ESPECIE")
            .arg(kTag),
        {{QStringLiteral("USUARIO"), UsuarioAtual().toUpper().trimmed()}});
    Define(D, "SEQUENCIAL_ESPECIE_TITULO", especie.isEmpty() ? QVariant(0) : especie[0]);
    Define(D, "CODIGO_ESPECIE", especie.isEmpty() ? QVariant(QString()) : especie[1]);
    Define(D, "DESCRICAO_ESPECIE_TITULO",
           BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_ESPECIE"), QString(), Valor(D, "CODIGO_ESPECIE")));
    const QVariant indice = BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                       QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    Define(D, "CODIGO_INDICE", indice);
    Define(D, "DESCRICAO_INDICE",
           BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"),
                      QString(), indice));
    Define(D, "DATA_EMISSAO", HojeEstacao());
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet *D)
{
    TF_Titulo_Pagar_Detalhe *det = F_Titulo_Pagar_Detalhe;
    // 1
    if (Valor(D, "MODALIDADE_PAGAMENTO").isNull())
        Define(D, "MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    // 2
    if (Valor(D, "RAZAO_SOCIAL_FORNECEDOR").isNull())
        Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), mtError);
    // 3: a species code the table does not hold is refused here, not left to a conversion.
    const QVariant especie =
        BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
                   QStringLiteral("Codigo_especie"), QString(), Valor(D, "CODIGO_ESPECIE"));
    if (especie.isNull())
        Recusa(QStringLiteral("Espécie de título inexistente! Por favor, verifique!"), mtError);
    Define(D, "SEQUENCIAL_ESPECIE_TITULO", especie);
    // 4
    const QVariant descricao =
        PrimeiraLinha(
            QStringLiteral("SELECT %1 SUBSTR(KORVA_FIN.DESCRICAO_TITULO(:SEQUENCIAL_TITULO_PAGAR), 1, 40) FROM DUAL")
                .arg(kTag),
            {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Valor(D, "SEQUENCIAL_TITULO_PAGAR")}})
            .value(0);
    Define(D, "FAVORECIDO", descricao);
    const QString origem = Valor(D, "ORIGEM").toString();
    // 5: the enrolment of an academic title; a document that is no enrolment number is
    // refused with its own message.
    if (origem == QLatin1String("C")) {
        bool inteiro = false;
        const qlonglong matricula = Valor(D, "DOCUMENTO").toString().trimmed().toLongLong(&inteiro);
        if (!inteiro)
            Recusa(QStringLiteral("O documento do título deve ser o número da matrícula!"), mtError);
        const QVector<QVariant> m =
            PrimeiraLinha(QStringLiteral("SELECT %1 1 FROM korva_acad.matricula M\n"
                                         "  JOIN korva_acad.serie S ON S.id_serie = M.id_serie\n"
                                         "  JOIN korva_acad.curso C ON C.id_curso = S.id_curso\n"
                                         " WHERE M.id_matricula = :MATRICULA AND M.id_pessoa_contratante IS NOT NULL\n"
                                         "   AND C.codigo_empresa = :CODIGO_EMPRESA")
                              .arg(kTag),
                          {{QStringLiteral("MATRICULA"), double(matricula)},
                           {QStringLiteral("CODIGO_EMPRESA"), Valor(D, "CODIGO_EMPRESA")}});
        if (m.isEmpty())
            Recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), mtError);
    }
    // 6
    TQuery *custo = det ? det->Q_Custo_Titulo_Pagar : nullptr;
    if (custo && custo->Active() && !custo->IsEmpty()) {
        const QVector<QVariant> p = PrimeiraLinha(
            QStringLiteral("SELECT %1 DIAS_VENCIMENTO_FUTURO_PAGAR, TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) "
                           "DIAS FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")
                .arg(kTag),
            {{QStringLiteral("DATA_VENCIMENTO"), Valor(D, "DATA_VENCIMENTO")},
             {QStringLiteral("DATA_EMISSAO"), Valor(D, "DATA_EMISSAO")},
             {QStringLiteral("CODIGO_EMPRESA"), Valor(D, "CODIGO_EMPRESA_LOCAL")}});
        if (!p.isEmpty() && p[0].toDouble() > 0 && !p[1].isNull() && p[1].toDouble() > p[0].toDouble())
            Recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(p[0].toLongLong()), mtInformation);
    }
    // 7
    const QVector<QVariant> forn = PrimeiraLinha(
        QStringLiteral("SELECT %1 SITUACAO, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                       ":CODIGO_FORNECEDOR")
            .arg(kTag),
        {{QStringLiteral("CODIGO_FORNECEDOR"), Valor(D, "CODIGO_FORNECEDOR")}});
    if (!forn.isEmpty()) {
        if (forn[0].toString() == QLatin1String("I"))
            Recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), mtError);
        if (!forn[1].isNull() && EntidadeAtiva(forn[1].toDouble()) == 0)
            Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                  "Cadastro de Entidades! "),
                   mtError);
    }
    // 8
    if (origem == QLatin1String("T") && Valor(D, "CONTRATO_CAMBIO").toDouble() == 0 &&
        Valor(D, "ID_CONTRATO_CAMBIO").toDouble() == 0) {
        const QVariant contrato = Valor(D, "ID_CONTRATO");
        if (contrato.toDouble() == 0)
            Recusa(QStringLiteral("É necessário informar o contrato !"), mtWarning);
        const QVector<QVariant> c = PrimeiraLinha(
            QStringLiteral("SELECT %1 C.CODIGO_FORNECEDOR FROM KORVA_FIN.CONTRATO C\n"
                           "  JOIN KORVA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                           " WHERE C.ID_CONTRATO = :ID_CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')")
                .arg(kTag),
            {{QStringLiteral("ID_CONTRATO"), contrato}});
        if (c.isEmpty() || (!c[0].isNull() && c[0].toDouble() != Valor(D, "CODIGO_FORNECEDOR").toDouble()))
            Recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning);
    }
    // 9
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(Valor(D, "SEQUENCIAL_TITULO_PAGAR").toDouble());
    Q_Ocorrencias->Open();
    const QVariant abatimento = Q_Ocorrencias->Fields->Fields(0)->Value();
    Q_Ocorrencias->Close();
    Define(D, "ABATIMENTO", abatimento.isNull() ? QVariant(0) : abatimento);
    // 10
    if (!EmpresaPermitida(Q_ValidaEmpresa, Valor(D, "CODIGO_EMPRESA")))
        Recusa(QStringLiteral("Empresa não permitida para este usuário! "), mtError);
    if (!EmpresaPermitida(Q_ValidaEmpresa, Valor(D, "CODIGO_EMPRESA_LOCAL")))
        Recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), mtError);
    // 11
    if (Valor(D, "DESCONTO").toDouble() != 0 && Valor(D, "DATA_DESCONTO").isNull()) {
        MessageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                  "Desconto. Por favor, verifique!"),
                   mtError, mbOK);
        if (det && det->DBDateEdit4->CanFocus())
            det->DBDateEdit4->SetFocus();
        Abort();
    }
    // 12
    const QVector<QVariant> permitida = PrimeiraLinha(
        QStringLiteral("SELECT %1 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :ID_ESPECIE AND "
                       "USUARIO = :USUARIO")
            .arg(kTag),
        {{QStringLiteral("ID_ESPECIE"), Valor(D, "SEQUENCIAL_ESPECIE_TITULO")},
         {QStringLiteral("USUARIO"), UsuarioAtual().toUpper().trimmed()}});
    if (permitida.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtError,
                   mbOK);
        if (det && det->DBEdit15->CanFocus())
            det->DBEdit15->SetFocus();
        Abort();
    }
    // 13, 14
    AjustaTipoDesconto();
    if (!ValidaDataEmissao(D))
        Abort();
    // 15
    const QVariant favorecido = Valor(D, "CODIGO_FAVORECIDO");
    if (favorecido.isNull() || favorecido.toDouble() <= 0) {
        Define(D, "ID_CONTA_CORRENTE_ENTIDADE", QVariant());
        return;
    }
    const QVector<QVariant> conta = PrimeiraLinha(
        QStringLiteral(
            "SELECT %1 CCE.ID_CONTA_CORRENTE_ENTIDADE FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
            "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
            "  JOIN KORVA_MAT.FORNECEDOR FAV ON FAV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
            " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND FAV.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO\n"
            " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE")
            .arg(kTag),
        {{QStringLiteral("CODIGO_FORNECEDOR"), Valor(D, "CODIGO_FORNECEDOR")},
         {QStringLiteral("CODIGO_FAVORECIDO"), favorecido}});
    Define(D, "ID_CONTA_CORRENTE_ENTIDADE", conta.isEmpty() ? QVariant() : conta[0]);
    if (D->State() != dsEdit)
        return;
    const QVariant antigo = D->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->OldValue();
    if (!antigo.isNull() && antigo.toDouble() == favorecido.toDouble())
        return;
    const QVector<QVariant> gravado = PrimeiraLinha(
        QStringLiteral("SELECT %1 T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO FROM KORVA_FIN.TITULO_PAGAR T\n"
                       "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
                       "T.SEQUENCIAL_ESPECIE_TITULO\n"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
            .arg(kTag),
        {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Valor(D, "SEQUENCIAL_TITULO_PAGAR")}});
    if (!gravado.isEmpty() && ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1 &&
        gravado[0].toString() == QLatin1String("A") && gravado[1].toInt() == 1)
        Recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                              "desfaça o processo de aprovação!"),
               mtError);
}

void TF_Titulo_Pagar::AjustaTipoDesconto()
{
    Define(Q_TituloPagar, "TIPO_DESCONTO",
           Valor(Q_TituloPagar, "DESC_TIPO_DESCONTO").toString() == QLatin1String("%") ? QStringLiteral("P")
                                                                                       : QStringLiteral("V"));
}

qint16 TF_Titulo_Pagar::DiasEmissaoAvulso()
{
    const QVector<QVariant> r = PrimeiraLinha(
        QStringLiteral("SELECT %1 VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME").arg(kTag),
        {{QStringLiteral("NOME"), QStringLiteral("p$dias_emissao_titulo_avulso")}});
    if (r.isEmpty() || r[0].isNull())
        return 0;
    return qint16(std::lround(r[0].toDouble()));
}

bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet *DataSet)
{
    return DataSet->State() == dsInsert && Valor(DataSet, "ORIGEM").toString().startsWith(QLatin1Char('D')) &&
        DiasEmissaoAvulso() > 0;
}

bool TF_Titulo_Pagar::ValidaDataEmissao(TDataSet *DataSet)
{
    if (!habilitarDataEmissao(DataSet))
        return true;
    const int n = DiasEmissaoAvulso();
    const QDate hoje = RelogioLocal()().date();
    const QDate inicio = hoje.addDays(-n);
    const QVariant v = Valor(DataSet, "DATA_EMISSAO");
    const QDate emissao = v.isNull() ? QDate() : v.toDateTime().date();
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        if (TF_Titulo_Pagar_Detalhe *det = F_Titulo_Pagar_Detalhe) {
            det->DBDateEdit1->SetEnabled(false);
            det->DBDateEdit1->SetColor(clBtnFace);
        }
        return true;
    }
    const auto texto = [](const QDate &d) { return DateToStr(QDateTime(d, QTime(0, 0), Qt::UTC)); };
    MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + texto(inicio) +
                   QStringLiteral(" e ") + texto(hoje),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    return false;
}

void TF_Titulo_Pagar::OpcoesOrigem()
{
    TF_Titulo_Pagar_Detalhe *det = F_Titulo_Pagar_Detalhe;
    if (!det)
        return;
    TDBRadioGroup *rg = det->RG_Origem;
    if (Valor(Q_TituloPagar, "ORIGEM").toString() == QLatin1String("O"))
        rg->SetEnabled(false);
    else {
        rg->SetEnabled(true);
        for (int i = 0; i < rg->Items().size(); ++i)
            rg->SetItemEnabled(i, true);
        rg->SetItemEnabled(det->IndiceOrigem(QStringLiteral("Conversão")), false);
        rg->SetItemEnabled(det->IndiceOrigem(QStringLiteral("Folha Pagamento")), false);
    }
    rg->SetItemEnabled(det->IndiceOrigem(QStringLiteral("Adiantamento")), det->AdiantamentoFornecedorDetalhe);
    det->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet *D)
{
    TF_Titulo_Pagar_Detalhe *det = F_Titulo_Pagar_Detalhe;
    if (!det)
        return;
    det->GeraCustoTituloPagar();
    if (ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 &&
        !Valor(D, "CODIGO_EMPRESA").isNull()) {
        det->DBEdit20->SetReadOnly(true);
        det->DBEdit20->SetColor(clBtnFace);
        det->b_Empresa->SetEnabled(false);
    }
    OpcoesOrigem();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet *D)
{
    D->FieldByName(QStringLiteral("VALOR_LIQUIDO"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    OpcoesOrigem();
    const QVector<QVariant> r =
        PrimeiraLinha(QStringLiteral("SELECT %1 SITUACAO_APROVACAO, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                     "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
                          .arg(kTag),
                      {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Valor(D, "SEQUENCIAL_TITULO_PAGAR")}});
    if (r.isEmpty())
        return;
    Define(D, "SITUACAO_APROVACAO", r[0]);
    Define(D, "SITUACAO", SituacaoTexto(r[0].toString()));
    TField *venc = D->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (venc->Value() != r[1])
        venc->SetValue(r[1]);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet *D)
{
    const QString origem = Valor(D, "ORIGEM").toString();
    if (v_origem != QLatin1String("O") &&
        (origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A") ||
         origem == QLatin1String("O")))
        Recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                              "Adiantamentos e Conversão por suas respectivas Telas!"),
               mtInformation);
    if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return;
    const QVector<QVariant> n = PrimeiraLinha(
        QStringLiteral("SELECT %1 SUM(DECODE(TIPO, 'A', 1, 0)), SUM(DECODE(TIPO, 'V', 1, 0)), SUM(DECODE(TIPO, 'R', "
                       "1, 0)) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = "
                       ":SEQUENCIAL_TITULO_PAGAR")
            .arg(kTag),
        {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Valor(D, "SEQUENCIAL_TITULO_PAGAR")}});
    if (n.isEmpty())
        return;
    if (n[0].toDouble() > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), mtInformation);
    if (n[1].toDouble() > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), mtInformation);
    if (n[2].toDouble() > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), mtInformation);
}
