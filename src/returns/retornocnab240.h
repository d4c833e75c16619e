#pragma once
// The CNAB 240 return readers: one engine, and per bank a description of which
// records and segments it takes up, where each value sits, how the item number
// becomes the look-up key, how a row is rated and how the caption is decided.
#include "bankfiles/febraban240.h"
#include "returns/arquivoretorno.h"
#include "returns/cabecalhoretorno.h"
#include "returns/linharetorno.h"
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// What the readers do to the host's return window. The window adapter
// (u_processarretorno.h) implements it on TF_Processar_Retorno; tests on memory.
class TDestinoRetorno {
public:
    virtual ~TDestinoRetorno() = default;
    virtual QString CaminhoArquivo() = 0; // Edit2
    virtual void LimparRetorno() = 0;     // Q_Retorno reopened, template row gone
    virtual void Repintar() {}
    virtual void DefinirLegenda(const QString &texto) = 0; // Label8
    virtual void DefinirAgendamento(int valor) = 0;        // the window's Agendamento
    virtual void HabilitarProcessa(bool habilitar) = 0;    // b_processa
    virtual void Aviso(const QString &texto) = 0;          // warning box, OK button
    // The item of the batch with this number that is not settled yet. False when there
    // is none; a look-up that fails raises the database's error.
    struct TItem {
        QVariant SequencialTituloPagar;
        QVariant IdTituloPagarModalidade;
    };
    virtual bool LocalizarItem(const QString &sql, qint64 sequencial, TItem &item) = 0;
    // The items of several numbers at once, in the order given (a number may repeat):
    // itens[i] holds the item of sequenciais[i], or nothing as LocalizarItem would find
    // nothing. sqlLote looks them all up through one statement (SqlLocalizaItens); the
    // default asks LocalizarItem with sql for each number in turn.
    virtual void LocalizarItens(const QString &sql, const QString &sqlLote, const std::vector<qint64> &sequenciais,
                                std::vector<std::optional<TItem>> &itens);
    // The transfer item with this key that is not settled yet (sql binds :sequencial).
    virtual bool LocalizarTransferencia(const QString &sql, qint64 id) = 0;
    // Whether sql, binding :sequencial and those of the named values (a text or a whole
    // number) it names, returns a row: an item of the number sent as the record says. The
    // default finds none.
    using TValoresConsulta = std::vector<std::pair<QString, QVariant>>;
    virtual bool Existe(const QString &sql, qint64 sequencial, const TValoresConsulta &valores)
    {
        (void)sql, (void)sequencial, (void)valores;
        return false;
    }
    // The payment method whose tracking code this is (sqlRastreamento binds
    // :codigo_rastreamento) and the batch item it went out as: the first of the window's
    // Q_LocalizaPagamento rows that sqlItem (the title-item look-up) still finds open.
    // False when the method has items and all of them are settled; an item of no batch
    // leaves SequencialItem null.
    struct TRastreado {
        QVariant IdTituloPagarModalidade;
        QVariant SequencialItem;
    };
    virtual bool LocalizarRastreamento(const QString &sqlRastreamento, const QString &sqlItem, const QString &codigo,
                                       TRastreado &achado) = 0;
    // The window's Agendamento as it stands.
    virtual int AgendamentoAtual() const = 0;
    // At most this many rows will be appended in the run (the file's lines): room for them
    // is made at once rather than as they come.
    virtual void PreverLinhas(int quantidade) { (void)quantidade; }
    virtual void AdicionarLinha(const TLinhaRetorno &linha) = 0; // appended and posted
    virtual void PrimeiraLinha() = 0;
};

extern const QString LegendaPagamentos;   // "Confirmação de Pagamentos"
extern const QString LegendaAgendamento;  // "Confirmação de Agendamento"
extern const QString LegendaConsistencia; // "Consistência de Arquivo"
extern const QString AvisoArquivoRemessa;

// One field of a record table, found by name when the description is built.
struct TCampoRetorno {
    const RecordLayout *Tabela = nullptr;
    const FieldDef *Campo = nullptr;
    TCampoRetorno() = default;
    TCampoRetorno(const RecordLayout &tabela, const char *nome);
    bool Definido() const { return Campo != nullptr; }
    bool operator==(const TCampoRetorno &o) const { return Tabela == o.Tabela && Campo == o.Campo; }
    QStringView Cortar(QStringView linha) const { return Tabela->Cut(linha, *Campo); }
    // The field's text, blanks and control characters trimmed.
    QStringView Vista(QStringView linha) const
    {
        const QStringView v = Cortar(linha);
        qsizetype de = 0, ate = v.size();
        while (de < ate && v[de].unicode() <= 0x20)
            ++de;
        while (ate > de && v[ate - 1].unicode() <= 0x20)
            --ate;
        return v.sliced(de, ate - de);
    }
    QString Texto(QStringView linha) const { return Vista(linha).toString(); }
};

// An amount of the record: hundredths in one field, or a whole part and its two
// hundredths in two. Digits only; anything else is a conversion error.
struct TValorRetorno {
    TCampoRetorno Inteiro{}, Centavos{};
    TValorRetorno() = default;
    TValorRetorno(const RecordLayout &tabela, const char *nome) : Inteiro(tabela, nome) {}
    TValorRetorno(TCampoRetorno inteiro, TCampoRetorno centavos) : Inteiro(inteiro), Centavos(centavos) {}
    double Ler(QStringView linha) const;
    // Read from the same positions as o, so it reads the same amount of any line.
    bool MesmosCampos(const TValorRetorno &o) const { return Inteiro == o.Inteiro && Centavos == o.Centavos; }
};

// How the agency and account columns of a segment are filled.
enum class TContaSegmento : unsigned char {
    Favorecido,   // agency, digit, account, digit of the favoured party; long key
    Vazia,        // all emptied; the key form is given
    CodigoBarras, // from the bar code when its bank is the reader's, else emptied
};
enum class TFormaCampoTotal : unsigned char {
    Longa,
    Curta
};

struct TSegmentoRetorno {
    QChar Segmento;
    TCampoRetorno Item{}, Fornecedor{}, Banco{};
    TValorRetorno ValorDocumento{}, ValorPagamento{};
    TCampoRetorno Vencimento{}, Pagamento{};
    TContaSegmento Conta = TContaSegmento::Vazia;
    TCampoRetorno Agencia{}, DigitoAgencia{}, ContaCorrente{}, DigitoConta{};
    int BancoDaConta = 0;                                  // CodigoBarras: the bank whose bar code holds them
    bool DigitoAgenciaIntocado = false;                    // DIGITO_AGENCIA left as the window gives it
                                                           // (Favorecido: when DigitoAgencia is not given)
    TFormaCampoTotal CampoTotal = TFormaCampoTotal::Longa; // Vazia only
    bool Conferido = false;                                // the reader's TConferenciaItem tells its item's kind
};

// Segments A, J, O, N as the FEBRABAN layout returns them (Banco do Brasil and the
// generic reader); the other banks start from these and change what their files
// place elsewhere.
std::vector<TSegmentoRetorno> SegmentosCNAB240();
TSegmentoRetorno &SegmentoDe(std::vector<TSegmentoRetorno> &segmentos, QChar segmento);

// The item look-up of every CNAB 240 reader, with the reader's program tag.
QString SqlLocalizaItem(const char *tag);
// The same look-up for up to ItensPorConsulta numbers, bound as :sequencial1 ... :sequencialN
// (the unused ones bound null); it also returns sequencial_item_pagamento.
constexpr int ItensPorConsulta = 500;
QString SqlLocalizaItens(const char *tag);

enum class TPrimeiraLinha : unsigned char {
    Classificada,  // the file header is classified like any line
    Descartada,    // read and dropped before the loop
    GuardaRemessa, // read, and a remittance file is refused
};
enum class TRegistroJ52 : unsigned char {
    BrancoEm15,     // J with blank position 15 and "52" in 18-19 is skipped
    Qualquer,       // any J with "52" in 18-19 is skipped
    NaoReconhecido, // every J is taken up
};
enum class TChaveItem : unsigned char {
    Digitos,       // digits of the field; none: not found. NUMERO_PAGAMENTO the digit string
    DigitosOuZero, // digits of the field, none gives 0. NUMERO_PAGAMENTO the number
    CampoInteiro,  // the whole trimmed field as a number. NUMERO_PAGAMENTO the field
};
enum class TAvaliacao : unsigned char {
    PrimeiroCodigoComAgendamento, // IR1 "00" OK/0, "BD" OK/1, else REJEITADO/0
    PrimeiroCodigo,               // IR1 "00" or "BD" OK, else REJEITADO
    QualquerCodigo,               // any code "00" OK
    AgendamentoOuPagamento,       // a record with "00" by any code, else by any "BD"
    PrimeiroCodigoDoArquivo,      // the file's kind: scheduling IR1 "BD", payments IR1 "00"
};
enum class TLegenda : unsigned char {
    AntesDosDetalhes, // always a payment confirmation
    PorRegistro,      // every record decides; the last one wins the caption
    SoPagamento,      // a record with "00" makes it a payment confirmation
    DoHeader,         // the file header's kind: 1 a consistency file, else payments
};
// A title item and a transfer are numbered apart, so a record's number may be both's; what
// else the record carries tells them apart. SqlTransferencia finds the transfer of the
// number (settled or not) sent as the record says, SqlTitulo the open title item sent so;
// both bind :sequencial and the record's values.
struct TConferenciaItem {
    QString SqlTransferencia{}, SqlTitulo{};
    bool Definida() const { return !SqlTransferencia.isEmpty(); }
};
enum class TItemConferido : unsigned char {
    Transferencia, // the record is the transfer's
    Titulo,        // the record is the title item's
    Ambos,         // it could be either's: it settles neither
    Nenhum,        // it matches neither: the reader's own rule decides
};
// The title item is asked only when the transfer matched or the reader's own rule would
// take the record for a transfer.
TItemConferido ConfereItem(const TConferenciaItem &c, TDestinoRetorno &janela, qint64 chave,
                           const TDestinoRetorno::TValoresConsulta &valores, bool regraTransferencia);

enum class TTipoItemLote : unsigned char {
    Titulo,    // every detail is a title item, TIPO "D"
    DoServico, // the lote's service type: "50" transfers ("T"), else titles ("D")
};

struct TDescricaoRetorno {
    const char *Nome;
    QString SqlLocaliza;
    QString SqlLocalizaLote; // SqlLocalizaItens with the same tag; empty: one by one
    TPrimeiraLinha PrimeiraLinha;
    TRegistroJ52 J52;
    TChaveItem Chave;
    TAvaliacao Avaliacao;
    bool DataEmBrancoSemAvaliacao; // a blank payment date counts as no date
    TLegenda Legenda;
    std::vector<TSegmentoRetorno> Segmentos;
    // The departures of the readers that take the item's kind from the lote header.
    TTipoItemLote TipoItem = TTipoItemLote::Titulo;
    QString SqlTransferencia{}; // TipoItem DoServico: the transfer-item look-up
    // Segments marked Conferido: binds :banco (the favoured bank's text), :valor (the amount
    // in hundredths), :servico and :forma (the lote header's service type and form).
    TConferenciaItem Conferencia{};
    TCampoRetorno TipoArquivo{}; // DoHeader: the header's file kind
    int Codigos = 5;             // IR1 to IR<Codigos> are filled
    // A field that does not hold what the layout puts there is named in the error, with its
    // positions (the generic reader: another bank's file may place it elsewhere).
    bool NomeiaCampos = false;
    TCabecalhoBanco Cabecalho{TLeiauteArquivo::CNAB240, 0};

    const TSegmentoRetorno *Segmento(QStringView s) const;
};

// The descriptions of the readers (one module each).
const TDescricaoRetorno &DescricaoRetornoBrasil();
const TDescricaoRetorno &DescricaoRetornoCNAB240();
const TDescricaoRetorno &DescricaoRetornoBradescoCNAB240();
const TDescricaoRetorno &DescricaoRetornoREAL();
const TDescricaoRetorno &DescricaoRetornoItau();
const TDescricaoRetorno &DescricaoRetornoSantander();
const TDescricaoRetorno &DescricaoRetornoHSBC();

// The whole run on the window: empties Q_Retorno, reads the file named in Edit2,
// appends a row per matched detail, sets Label8, Agendamento and b_processa.
void ProcessarRetornoCNAB240Descrito(const TDescricaoRetorno &d, TDestinoRetorno &janela);
// The line loop on a file already read (the run after its first steps).
void LerDetalhesCNAB240(const TDescricaoRetorno &d, const TArquivoRetorno &arquivo, TDestinoRetorno &janela);

// CAMPO_TOTAL as the long display key of the favoured party, from the row's columns as
// they read back: BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE.
void DefineCampoTotalLongo(TLinhaRetorno &r);

// Conversions every reader shares.
// The whole trimmed field as a number: digits only, and no more than 64 bits hold.
bool CampoComoNumero(QStringView texto, qint64 &valor);
// An amount field of hundredths: digits only, else EConvertError.
double ValorCentesimos(QStringView texto);
// Whether a field is this code, compared in place: the codes are a few characters, and a
// call per comparison cost as much as cutting the field.
inline bool MesmoCodigo(QStringView texto, QLatin1String codigo)
{
    if (texto.size() != codigo.size())
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i].unicode() != codigo[i].unicode())
            return false;
    return true;
}
bool AlgumCodigo(const QStringView (&codigos)[5], QLatin1String codigo);
// An integer field as the platform reads one: EConvertError when it is not.
int InteiroRetorno(QStringView texto);
// The transfer-item look-up with the reader's program tag and select list.
QString SqlLocalizaTransferencia(const char *tag, const char *colunas);

// The digits of the text read as a number, 0 when there are none. False only when
// the number does not fit a 64-bit integer.
bool ValorSomenteNumeros(QStringView texto, qint64 &valor);
// A date field of eight digits day, month, year. Null for "00000000" (trimmed); an
// invalid QDate for a text that is no date.
QDate DataRetorno(QStringView texto, bool &zero);
