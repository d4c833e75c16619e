#pragma once
// The run of the banks' own fixed-position layouts (500, 400, 600 and 320 positions): a
// header, one detail per row of the batch, a trailer. A bank brings a description: its
// records, the modalities they are written for, what the run counts and sums, what an empty
// batch and a failure while writing do.
#include "payfiles/remessa_execucao.h"
#include "payfiles/remessa_linha.h"
#include "payfiles/remessa_problemas.h"
#include "payfiles/remessa_verificacao.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct TDescricaoRemessaPosicional;

// What the records read besides their row, and what the run has counted so far.
struct TContextoPosicional : TContextoArquivo {
    const TDescricaoRemessaPosicional *Descricao = nullptr;
    QString QtdPagamentos; // QTD_PAGAMENTOS of the batch's first row
    // The number of the record being written: the header is 1, each row of the batch takes
    // the next one whether or not it writes a record, the trailer the one after the last row.
    int Registro = 1;
    int Linhas = 0;             // the rows of the batch gone through
    TCentavos ValorTotalGerado; // the file's total so far
    // What a bank's trailer sums besides the total, added by its details.
    TCentavos SomaValores;
    TCentavos SomaAcrescimos;
    TCentavos SomaDeducoes;
};

// What the run expects the file's total to be, and what a row adds to the written one.
enum class TTotalPosicional : unsigned char {
    ValorTotal,     // VALOR_TOTAL of the batch's first row; each row written adds its gross value
    SomaDosValores, // each row's own value (ValorDaLinha) is expected, and written with its record
};
// An empty batch.
enum class TLoteVazioPosicional : unsigned char {
    SemArquivo,   // the run ends before the file's name is asked: nothing on disk
    NomeEApagado, // the name is found and the file made, then removed
};
enum class TFalhaPosicional : unsigned char {
    ChegaAoHost,          // a failure while writing leaves the export at once
    VerificaEChegaAoHost, // what was written is closed, checked and recorded if it passes; then the failure goes on
};

// One form of payment of a bank's table and the records a payment row of it gets. A row of
// a code no entry names takes the entry without codes, or writes nothing when there is none.
struct TModalidadePosicional {
    std::vector<const char *> Codigos; // empty: any other code
    QStringList Registros;             // the records' names, in writing order
};

struct TDescricaoRemessaPosicional {
    const char *Nome;
    const char *Tag; // the program tag of its statements
    // The whole problem log is emptied before the checks.
    bool LimpaLogAntes = false;
    // validar_cnpj_cpf read once before the checks, a setting that is not a number stopping
    // the run with a message naming it (otherwise asked at the first title row, null as 0).
    bool ValidarLidoUmaVez = false;
    TLoteVazioPosicional LoteVazio = TLoteVazioPosicional::SemArquivo;
    TFalhaPosicional Falha = TFalhaPosicional::ChegaAoHost;
    TTotalPosicional Total = TTotalPosicional::ValorTotal;
    // The verification's counts take the header and the trailer: QtdeRegistrosGerados
    // counts them with the rows, the window's QtdeLinhasArquivo one line per row and
    // QtdeLinhasControle the header and the trailer. Otherwise QtdeRegistrosGerados counts
    // the rows alone and the window's counts stay 0.
    bool ContaControle = false;
    QString (*GravaHeader)(const TContextoPosicional &ctx); // null: the file has no header
    // A row's detail; empty when the row's modality has none.
    QString (*GravaDetalhe)(const RowSource &row, TContextoPosicional &ctx);
    // SomaDosValores: the value a row counts for, worked out before its record.
    TCentavos (*ValorDaLinha)(const RowSource &row, const TContextoPosicional &ctx) = nullptr;
    QString (*GravaTrailer)(const TContextoPosicional &ctx);
    // The problems of one row, in the order they are logged.
    QList<Problema> (*Problemas)(const RowSource &row, const ConsultasChecagem &q);
    // The forms of payment the bank's records are written for.
    std::vector<TModalidadePosicional> Modalidades;
    // Where the bank's records are chosen otherwise than by the table's codes: the records
    // of a form of payment.
    QStringList (*RegistrosDe)(const QString &modalidade) = nullptr;
    // How the read-back check reads a file of the bank.
    TVerificacaoRemessa Verificacao = Verificacao::PeloLeiaute;
};

// The forms of payment the bank's table names, in its order.
QStringList ModalidadesDescritas(const TDescricaoRemessaPosicional &d);

// The records a payment row of this form of payment gets in the bank's file (empty: none).
QStringList RegistrosDaModalidade(const TDescricaoRemessaPosicional &d, const QString &modalidade);

// The whole run of a positional layout: what it has to tell and how it ended go into the
// run's result, for the frame to show (ConcluiRemessa); what it must ask while it runs it asks
// through perguntas. A failure that reaches the host leaves it as an exception, the result
// holding what was to be told before it.
void ExecutaRemessaPosicional(const TDescricaoRemessaPosicional &d, TF_Enviar_Pagamento_Banco *F_Pagamento,
                              TF_Enviar_Pagamento_Banco_Senha *F_Senha, TPerguntasRemessa &perguntas,
                              TExecucaoRemessa &run);
// The run on the confirmation window's questions, then its result shown (ExecutaNaJanela).
void GeraRemessaPosicional(const TDescricaoRemessaPosicional &d, TF_Enviar_Pagamento_Banco *F_Pagamento,
                           TF_Enviar_Pagamento_Banco_Senha *F_Senha);
