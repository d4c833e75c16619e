#include "host_nota_faturada.h"

#include "platform/data/sqlconnection.h"
#include "platform/data/tfield.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/text/extenso.h"
#include "u_enviar_pagamento_banco.h"

namespace {

TQuery *NovaConsulta(QObject *Dono, const char *Nome, const QString &Sql = QString())
{
    auto *q = new TQuery(Dono);
    q->SetName(QString::fromLatin1(Nome));
    q->SetDatabaseName(kHostDatabaseName);
    q->SQL->SetText(Sql);
    return q;
}

std::unique_ptr<TDatabase> BaseHost(SqlConnection *Session)
{
    auto db = std::make_unique<TDatabase>();
    db->SetName(QStringLiteral("HostDatabase"));
    db->SetDatabaseName(kHostDatabaseName);
    db->SetHandle(Session);
    return db;
}

// The columns of a duplicata; the receivables of the invoice (or of its shipping list)
// still open. The library adds the invoice list and the order.
const char *const kColunasDuplicata = R"(select t.sequencial_titulo_receber, nf.data_emissao, nf.nota_saida, t.valor,
       t.numero_titulo, t.data_vencimento, c.razao_social,
       c.endereco || nvl2(c.numero, ', ' || c.numero, null) endereco,
       c.cidade descricao, c.uf, c.cep, c.cgc, c.inscricao_estadual
  from korva_mat.nota_saida nf
  join korva_fin.relacionamento_titulo_receber r on )";
const char *const kClienteAberto = R"(
  join korva_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber
  join korva_fin.cliente c on c.codigo_cliente = t.codigo_cliente
 where t.data_baixa is null
)";

// A taxpayer number with its separators, from the digits as stored.
const char *const kDocumento =
    "decode(c.tipo_pessoa, 'J', "
    "substr(lpad(c.cgc, 14, '0'), 1, 2) || '.' || substr(lpad(c.cgc, 14, '0'), 3, 3) || '.' || "
    "substr(lpad(c.cgc, 14, '0'), 6, 3) || '/' || substr(lpad(c.cgc, 14, '0'), 9, 4) || '-' || "
    "substr(lpad(c.cgc, 14, '0'), 13, 2), "
    "substr(lpad(c.cgc, 11, '0'), 1, 3) || '.' || substr(lpad(c.cgc, 11, '0'), 4, 3) || '.' || "
    "substr(lpad(c.cgc, 11, '0'), 7, 3) || '-' || substr(lpad(c.cgc, 11, '0'), 10, 2))";

QString SqlBoletos()
{
    return QStringLiteral(R"(select :numero_primeiro_boleto numero_primeiro_boleto,
       t.sequencial_titulo_receber, t.data_vencimento, t.data_emissao, t.numero_titulo, t.valor,
       t.valor_desconto, t.data_desconto, t.mora_diaria, t.mora, e.cgc cnpj,
       c.razao_social || ' - ' || %1 nome_cgc_cliente, c.razao_social, %1 cnpj_cliente,
       c.endereco || nvl2(c.numero, ', ' || c.numero, null) endereco, c.bairro, c.cep, c.cidade, c.uf,
       t.codigo_cliente || '/' || t.codigo_representante codigo_cliente_representante,
       t.codigo_cliente, t.codigo_representante, 100 valor_minimo_boleto, 2.5 taxa_adicional,
       ec.descricao observacao_especie
  from korva_fin.titulo_receber t
  join korva_fin.cliente c on c.codigo_cliente = t.codigo_cliente
  join korva_fis.empresa e on e.codigo_empresa = t.codigo_empresa
  left join korva_fin.especie_cobranca ec on ec.codigo_especie_cobranca = t.codigo_especie_cobranca
 where t.data_baixa is null
   and t.sequencial_titulo_receber in (select numero from korva.clausula_in where chave = 2)
 order by t.sequencial_titulo_receber)")
        .arg(QString::fromLatin1(kDocumento));
}

} // namespace

QString SqlDuplicataNota()
{
    return QString::fromUtf8(kColunasDuplicata) + QStringLiteral("r.sequencial_nota_saida = nf.sequencial_nota_saida") +
        QString::fromUtf8(kClienteAberto);
}

QString SqlDuplicataRomaneio()
{
    return QString::fromUtf8(kColunasDuplicata) + QStringLiteral("r.sequencial_romaneio = nf.sequencial_romaneio") +
        QString::fromUtf8(kClienteAberto);
}

void ListaClausulaIn(SqlConnection *Session, int Chave, const QList<double> &Numeros)
{
    Session->Execute(QStringLiteral("delete from korva.clausula_in where chave = :c"),
                     {{QStringLiteral("c"), ftInteger, Chave}});
    for (double n : Numeros)
        Session->Execute(QStringLiteral("insert into korva.clausula_in (chave, numero) values (:c, :n)"),
                         {{QStringLiteral("c"), ftInteger, Chave}, {QStringLiteral("n"), ftFloat, n}});
}

TF_Nota_Faturada::TF_Nota_Faturada(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Nota_Faturada"));
    Extenso1 = new TExtenso;
    Q_Impressao_Duplicata = NovaConsulta(this, "Q_Impressao_Duplicata");
    Q_Nota_Faturada =
        NovaConsulta(this, "Q_Nota_Faturada",
                     QStringLiteral("select nf.sequencial_nota_saida, nf.nota_saida, nf.sequencial_romaneio "
                                    "from korva_mat.nota_saida nf where nf.sequencial_nota_saida in "
                                    "(select numero from korva.clausula_in where chave = 0) "
                                    "order by nf.nota_saida"));
    Q_Quantidade_Romaneio =
        NovaConsulta(this, "Q_Quantidade_Romaneio",
                     QStringLiteral("select count(*) quantidade from korva_fin.relacionamento_titulo_receber "
                                    "where sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    Q_Duplicata_Romaneio = NovaConsulta(this, "Q_Duplicata_Romaneio", SqlDuplicataRomaneio());
    Q_Observacao_Duplicata = NovaConsulta(this, "Q_Observacao_Duplicata");
    RDprint_Duplicata = new TRDprint(this);
    RDprint_Duplicata->SetName(QStringLiteral("RDprint_Duplicata"));
    SQL_Duplicata = SqlDuplicataNota();
}

TF_Nota_Faturada::~TF_Nota_Faturada()
{
    delete Extenso1;
}

NotaFaturada::NotaFaturada(SqlConnection *Session) : database_(BaseHost(Session))
{
    F_Nota_Faturada = new TF_Nota_Faturada(nullptr);
    F_Nota_Faturada->Q_Nota_Faturada->Open();
}

NotaFaturada::~NotaFaturada()
{
    delete F_Nota_Faturada;
}

ImpressaoBoletos::ImpressaoBoletos(SqlConnection *Session, double Primeiro) : database_(BaseHost(Session))
{
    Q_Impressao_Boleto = NovaConsulta(nullptr, "Q_Impressao_Boleto", SqlBoletos());
    Q_Impressao_Boleto->ParamByName(QStringLiteral("numero_primeiro_boleto"))->SetAsFloat(Primeiro);
    RDprint1 = new TRDprint(nullptr);
    RDprint1->SetName(QStringLiteral("RDprint1"));
}

ImpressaoBoletos::~ImpressaoBoletos()
{
    delete RDprint1;
    delete Q_Impressao_Boleto;
}
