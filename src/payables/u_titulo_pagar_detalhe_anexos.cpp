// Attachments of a payable title: stored beside the title's row, read back through a
// connection of their own, and opened from a folder only the user can read, under a name
// that stays inside it.
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "platform/files/errosistema.h"

#include "core/u_datamodule_library.h"
#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_pesquisa.h"
#include "platform/data/dbtables.h"
#include "platform/data/tdatabase.h"
#include "platform/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/componentes.h"
#include "platform/ui/menus.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <cmath>
#include <unistd.h>

namespace {

const char *const kConteudo = "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
                              " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";
const char *const kConteudoNota = "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS\n"
                                  " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO";
const char *const kConteudoTitulo = "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
                                    " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO";
const char *const kTamanho =
    "SELECT /*PRG #4044*/ NVL(DBMS_LOB.GETLENGTH(ARQUIVO), 0) TAMANHO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS\n"
    " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";
const char *const kGravaConteudo = "UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO\n"
                                   " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";

TAbridorAnexo &Abridor()
{
    static TAbridorAnexo a = [](const QUrl &Arquivo) { return QDesktopServices::openUrl(Arquivo); };
    return a;
}

std::unique_ptr<QTemporaryDir> &Pasta()
{
    static std::unique_ptr<QTemporaryDir> p;
    return p;
}

// The 13 signs the system has always replaced.
bool SinalSubstituido(QChar c)
{
    static const QString sinais = QStringLiteral(" \"%*,./:<>?\\|");
    return sinais.contains(c);
}

// Names the Windows file system keeps for devices, with or without an extension; COM and
// LPT take the superscript digits as well.
bool NomeReservado(const QString &Base)
{
    static const QSet<QString> nomes = [] {
        QSet<QString> s = {QStringLiteral("CON"),   QStringLiteral("PRN"),    QStringLiteral("AUX"),
                           QStringLiteral("NUL"),   QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
                           QStringLiteral("CLOCK$")};
        for (const QString &d : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            for (int i = 0; i <= 9; ++i)
                s.insert(d + QString::number(i));
            for (const char16_t sobrescrito : {u'\u00B9', u'\u00B2', u'\u00B3'})
                s.insert(d + QChar(sobrescrito));
        }
        return s;
    }();
    const QString b = Base.trimmed().toUpper();
    return nomes.contains(b) || nomes.contains(b.section(QLatin1Char('.'), 0, 0));
}

// An extension is a dot and up to 10 letters or digits, of any script; anything else is
// part of the name.
bool ExtensaoSimples(const QString &Extensao)
{
    if (Extensao.size() < 2 || Extensao.size() > 11 || Extensao[0] != u'.')
        return false;
    for (qsizetype i = 1; i < Extensao.size(); ++i)
        if (!Extensao[i].isLetterOrNumber())
            return false;
    return true;
}

// What no name shows at its end: blanks, dots (Windows drops both), controls, invisible
// format characters and separators; "setup.exe " is setup.exe.
QString SemFimInvisivel(const QString &Nome)
{
    qsizetype n = Nome.size();
    while (n > 0) {
        const QChar c = Nome[n - 1];
        if (c != u'.' && !c.isSpace() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            break;
        --n;
    }
    return Nome.left(n);
}

// The longest name the folder takes, in bytes of the system's encoding.
qsizetype LimiteDoNome()
{
    static const qsizetype limite = [] {
        const long n = ::pathconf(QFile::encodeName(QDir::tempPath()).constData(), _PC_NAME_MAX);
        return n > 0 ? qsizetype(n) : qsizetype(255);
    }();
    return limite;
}

// The base cut, whole characters at a time, until base and extension fit the folder.
QString CabeNaPasta(QString base, const QString &extensao)
{
    const qsizetype limite = LimiteDoNome() - QFile::encodeName(extensao).size();
    while (!base.isEmpty() && QFile::encodeName(base).size() > limite) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base;
}

void Foca2(TWinControl *C)
{
    Foca(C);
}

} // namespace

// ---------------------------------------------------------------- names and files

QString NomeArquivoValido(const QString &Nome)
{
    QString r = Nome;
    for (QChar &c : r)
        if (SinalSubstituido(c) || c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph || c == u'\u2215' || c == u'\u29F8')
            c = u'_';
    return r;
}

QString NomeArquivoAnexo(const QString &NomeArmazenado)
{
    const QString nome = SemFimInvisivel(NomeArmazenado);
    const qsizetype ponto = nome.lastIndexOf(u'.');
    QString extensao = ponto >= 0 ? nome.mid(ponto) : QString();
    // "../../x" has no extension: its last dot starts a path, and the whole name is cleaned.
    if (!ExtensaoSimples(extensao))
        extensao.clear();
    QString base = extensao.isEmpty() ? nome : SubstituiTexto(nome, extensao, QString());
    base = NomeArquivoValido(base);
    if (base.isEmpty() || NomeReservado(base))
        base.prepend(QStringLiteral("anexo_"));
    // A name of the column's length may hold more bytes than a file name can.
    return CabeNaPasta(base, extensao) + extensao;
}

bool AnexoExecutavel(const QString &NomeArquivo)
{
    static const QSet<QString> programas = {
        QStringLiteral("exe"),      QStringLiteral("com"),  QStringLiteral("bat"),        QStringLiteral("cmd"),
        QStringLiteral("scr"),      QStringLiteral("pif"),  QStringLiteral("msi"),        QStringLiteral("msp"),
        QStringLiteral("cpl"),      QStringLiteral("hta"),  QStringLiteral("js"),         QStringLiteral("jse"),
        QStringLiteral("vbs"),      QStringLiteral("vbe"),  QStringLiteral("wsf"),        QStringLiteral("wsh"),
        QStringLiteral("ps1"),      QStringLiteral("psm1"), QStringLiteral("lnk"),        QStringLiteral("reg"),
        QStringLiteral("jar"),      QStringLiteral("sh"),   QStringLiteral("bash"),       QStringLiteral("desktop"),
        QStringLiteral("appimage"), QStringLiteral("run"),  QStringLiteral("py"),         QStringLiteral("pl"),
        QStringLiteral("url"),      QStringLiteral("inf"),  QStringLiteral("application")};
    // As the system would take it: without what its end hides.
    const QString nome = SemFimInvisivel(NomeArquivo);
    const qsizetype ponto = nome.lastIndexOf(u'.');
    return ponto >= 0 && programas.contains(nome.mid(ponto + 1).toLower());
}

TAbridorAnexo SetAbridorAnexo(TAbridorAnexo Novo)
{
    TAbridorAnexo antigo = std::move(Abridor());
    Abridor() = std::move(Novo);
    return antigo;
}

QString PastaAnexos()
{
    auto &p = Pasta();
    if (!p || !p->isValid()) {
        // Made with the owner's rights only, and removed with everything in it.
        p = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/QUORVIN-XXXXXX"));
        if (!p->isValid())
            throw EInOutError(QStringLiteral("Não foi possível criar a pasta temporária dos anexos: ") +
                              TextoErroSistema(p->errorString()));
    }
    return p->path();
}

void RemovePastaAnexos()
{
    Pasta().reset();
}

QString AbreConteudoAnexo(const QString &NomeArmazenado, const QByteArray &Conteudo)
{
    const QString nome = NomeArquivoAnexo(NomeArmazenado);
    // The name as typed and the name it is written under: neither may be a program's.
    if (AnexoExecutavel(nome) || AnexoExecutavel(NomeArmazenado))
        Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O anexo \"") + nome +
                   QStringLiteral("\" é um programa e não será aberto. Por favor verifique."),
               mtWarning);
    const QDir pasta(PastaAnexos());
    QString caminho = pasta.filePath(nome);
    // The name is one entry of the folder, whatever it held.
    if (QFileInfo(caminho).absolutePath() != QFileInfo(pasta.path()).absoluteFilePath())
        throw EInOutError(QStringLiteral("Nome de anexo inválido: ") + nome);
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EInOutError(QStringLiteral("Não foi possível gravar o anexo ") + caminho + QStringLiteral(": ") +
                          TextoErroDispositivo(f));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(Conteudo) != Conteudo.size() || !f.flush()) {
        const QString erro = TextoErroDispositivo(f);
        f.close();
        QFile::remove(caminho);
        throw EInOutError(QStringLiteral("Não foi possível gravar o anexo ") + caminho + QStringLiteral(": ") + erro);
    }
    f.close();
    if (!Abridor()(QUrl::fromLocalFile(caminho)))
        Recusa(QStringLiteral("Não foi possível abrir o anexo \"") + nome + QStringLiteral("\"."), mtWarning);
    return caminho;
}

// ---------------------------------------------------------------- dialog

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TComponent *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    resize(560, 260);
    TFileira f{this, this, 8, 80};
    lblArquivo = f.Rotulo(QStringLiteral("Arquivo"), 70, "lblArquivo");
    edtArquivo = f.Poe<TDBEdit>("edtArquivo", 400);
    edtArquivo->SetReadOnly(true);
    edtArquivo->SetColor(clMenu);
    B_Anexo = f.Botao("B_Anexo");
    B_Anexo->SetHint(QStringLiteral("Escolhe o arquivo"));
    f.Quebra();
    Label1 = f.Rotulo(QStringLiteral("Descrição"), 70, "Label1");
    edtDescricao = f.Poe<TDBMemo>("edtDescricao", 427, 100);
    edtDescricao->MaxLength = 250;
    OpenDialogAnexo = CriaComponente<TOpenDialog>(this, QStringLiteral("OpenDialogAnexo"));
    OpenDialogAnexo->Filter = QStringLiteral("*.*");

    LigaEventosDetalhe(this);
    B_Anexo->OnClick = [this](TObject *s) { B_AnexoClick(s); };
    F3Pesquisa(edtArquivo, B_Anexo);
}

void TF_Titulo_Pagar_Detalhe_Anexos::LigaFonte(TDataSource *Fonte)
{
    Liga(edtArquivo, Fonte, "NOME_ARQUIVO");
    Liga(edtDescricao, Fonte, "DESCRICAO");
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TObject *Sender)
{
    arquivoAnexado.clear();
    Foca2(edtArquivo);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(TObject *Sender)
{
    Foca2(edtArquivo);
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(TObject *)
{
    if (!OpenDialogAnexo->Execute())
        return;
    arquivoAnexado = OpenDialogAnexo->FileName;
    Foca2(edtDescricao);
    if (EmEdicao(MainTable))
        MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(arquivoAnexado).fileName());
}

// ---------------------------------------------------------------- note attachments

QString SqlNotaEntradaAnexos()
{
    const QString titulo = QStringLiteral(
        "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO,\n"
        "       A.DESCRICAO, A.NOME_ARQUIVO\n"
        "  FROM KORVA_FIN.TITULO_PAGAR_ANEXOS A\n"
        "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n");
    return QStringLiteral("SELECT /*PRG #4044*/ X.* FROM (\n"
                          "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, N.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO, N.DESCRICAO,\n"
                          "       N.NOME_ARQUIVO\n"
                          "  FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS N\n"
                          " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                          "UNION ALL\n") +
        titulo +
        QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                       "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
                       "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "UNION ALL\n") +
        titulo +
        QStringLiteral("  JOIN KORVA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                       " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                       "UNION ALL\n") +
        titulo +
        QStringLiteral(
               "  JOIN KORVA_PEC.ACERTO_FORMA_PAGAMENTO F ON F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN KORVA_PEC.ACERTO AC ON AC.ID_ACERTO = F.ID_ACERTO\n"
               "  JOIN KORVA_PEC.ACERTO_NOTA_FISCAL NF ON NF.ID_ACERTO = AC.ID_ACERTO\n"
               " WHERE NF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
               ") X");
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent *AOwner)
    : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    SetCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    resize(720, 320);
    Q_NotaEntradaAnexos = Consulta(this, "Q_NotaEntradaAnexos", SqlNotaEntradaAnexos());
    DS_NotaEntradaAnexos = Fonte(this, "DS_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    cxGridAnexos = Grade(this, this, "cxGridAnexos", DS_NotaEntradaAnexos,
                         {{"ORIGEM", "Origem"}, {"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});
    cxGridAnexos->SetAlign(alClient);
    cxGridAnexos->OnCellClick = [this](TColumn *c) {
        if (c && c->FieldName() == u"NOME_ARQUIVO")
            AbreArquivo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivo()
{
    TQuery *l = Q_NotaEntradaAnexos;
    if (!l->Active() || l->IsEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(QString::fromUtf8(l->FieldByName(QStringLiteral("TIPO"))->AsString() == u"N" ? kConteudoNota
                                                                                                : kConteudoTitulo));
    q.ParamByName(QStringLiteral("ID_ANEXO"))->SetAsFloat(l->FieldByName(QStringLiteral("ID_ANEXO"))->AsFloat());
    q.Open();
    if (q.IsEmpty())
        return;
    AbreConteudoAnexo(q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                      q.FieldByName(QStringLiteral("ARQUIVO"))->AsBytes());
}

// ---------------------------------------------------------------- the detail's page

TAnexosTitulo::TAnexosTitulo(TF_Titulo_Pagar_Detalhe *Detalhe) : QObject(Detalhe), D(Detalhe)
{
    setObjectName(QStringLiteral("AnexosTitulo"));
    PopupMenu7 = CriaComponente<TPopupMenu>(D, QStringLiteral("PopupMenu7"));
    MenuItem4 =
        AddMenuItem(D, PopupMenu7, QStringLiteral("MenuItem4"), QStringLiteral("&Adiciona"), ShortCut(VK_INSERT));
    MenuItem5 = AddMenuItem(D, PopupMenu7, QStringLiteral("MenuItem5"), QStringLiteral("&Modifica"),
                            ShortCut(VK_RETURN, ssAlt));
    MenuItem7 =
        AddMenuItem(D, PopupMenu7, QStringLiteral("MenuItem7"), QStringLiteral("&Exclui"), ShortCut(VK_DELETE, ssCtrl));
    D->cxGridAnexos->SetPopupMenu(PopupMenu7);
    D->B_AdicionaAnexos->SetHint(QStringLiteral("Adiciona Anexo"));
    D->B_ModificaAnexos->SetHint(QStringLiteral("Modifica Anexo"));
    D->B_ExcluiAnexos->SetHint(QStringLiteral("Exclui Anexo"));

    DB_Anexos = new TDatabase(this);
    DB_Anexos->SetName(QStringLiteral("DB_Anexos"));
    DB_Anexos->SetDatabaseName(QStringLiteral("Data_Anexos"));
    DB_Anexos->SetDriverName(QStringLiteral("ORACLE"));
    DB_Anexos->LoginPrompt = false;
    // Unlike the main connection's routine, the company is not set.
    DB_Anexos->AfterConnect = [](TDatabase *db) { AtivaPapelKorva(db); };

    D->B_AdicionaAnexos->OnClick = [this](TObject *s) { B_AdicionaAnexosClick(s); };
    D->B_ModificaAnexos->OnClick = [this](TObject *s) { B_ModificaAnexosClick(s); };
    D->B_ExcluiAnexos->OnClick = [this](TObject *s) { B_ExcluiAnexosClick(s); };
    MenuItem4->OnClick = [this](TObject *s) { B_AdicionaAnexosClick(s); };
    MenuItem5->OnClick = [this](TObject *s) { B_ModificaAnexosClick(s); };
    MenuItem7->OnClick = [this](TObject *s) { B_ExcluiAnexosClick(s); };
    D->tabAnexos->OnShow = [this](TObject *s) { tabAnexosShow(s); };
    // The form binds the notes page's two grids to the same double click.
    for (TDBGrid *g : {D->cxGridAnexos, D->cxGrid2, D->cxGrid1})
        g->OnDblClick = [this](TObject *s) { B_ModificaAnexosClick(s); };
    D->cxGridAnexos->OnCellClick = [this](TColumn *c) {
        if (c && c->FieldName() == u"NOME_ARQUIVO")
            AbreAnexo();
    };
    D->B_AnexosNotaEntrada->OnClick = [this](TObject *s) { B_AnexosNotaEntradaClick(s); };

    TQuery *q = D->Q_TituloPagarAnexos;
    q->AfterOpen = [this](TDataSet *) { HabilitaBotoes(); };
    q->AfterInsert = [this](TDataSet *) {
        TQuery *a = D->Q_TituloPagarAnexos;
        a->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
            ->SetAsFloat(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS")));
        a->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(D->Chave());
    };
    q->BeforePost = [this](TDataSet *) {
        TQuery *a = D->Q_TituloPagarAnexos;
        if (a->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().trimmed().isEmpty())
            Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."),
                   mtError);
        if (a->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
            Recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                                  "verifique."),
                   mtError);
    };
    TQuery *n = D->Q_NotaEntrada;
    const auto notas = [this](TDataSet *) {
        TQuery *ne = D->Q_NotaEntrada;
        D->B_AnexosNotaEntrada->SetEnabled(ne->Active() && !ne->IsEmpty());
    };
    const auto depoisDeAbrir = n->AfterOpen;
    n->AfterOpen = [this, depoisDeAbrir, notas](TDataSet *ds) {
        if (depoisDeAbrir)
            depoisDeAbrir(ds);
        for (const char *c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            if (TField *f = D->Q_NotaEntrada->FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
        notas(ds);
    };
    n->AfterScroll = notas;
}

TAnexosTitulo::~TAnexosTitulo()
{
    RemovePastaAnexos();
}

TAnexosTitulo *TAnexosTitulo::Do(TF_Titulo_Pagar_Detalhe *Detalhe)
{
    if (!Detalhe)
        return nullptr;
    for (QObject *o : Detalhe->children())
        if (auto *m = dynamic_cast<TAnexosTitulo *>(o))
            return m;
    return nullptr;
}

void TAnexosTitulo::HabilitaBotoes()
{
    TQuery *q = D->Q_TituloPagarAnexos;
    // A title shown for reading keeps its page's commands off.
    const bool linhas = q->Active() && !q->IsEmpty() && !D->SomenteLeitura();
    D->B_ModificaAnexos->SetEnabled(linhas);
    D->B_ExcluiAnexos->SetEnabled(linhas);
    MenuItem5->SetEnabled(linhas);
    MenuItem7->SetEnabled(linhas);
}

void TAnexosTitulo::tabAnexosShow(TObject *)
{
    D->B_AdicionaAnexos->SetEnabled(!D->SomenteLeitura());
    MenuItem4->SetEnabled(!D->SomenteLeitura());
    HabilitaBotoes();
}

void TAnexosTitulo::Reabre()
{
    D->AbreComChave(D->Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
}

TF_Titulo_Pagar_Detalhe_Anexos *TAnexosTitulo::Dialogo()
{
    TF_Titulo_Pagar_Detalhe_Anexos *dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    dialogo->LigaFonte(D->cxGridAnexos->DataSource());
    // The chosen file's content goes with the row, inside the dialog's save.
    dialogo->OnCommit = [this](quint8 Operacao) {
        if (Operacao == 0)
            GravaConteudo();
    };
    return dialogo;
}

void TAnexosTitulo::B_AdicionaAnexosClick(TObject *)
{
    if (!D->B_AdicionaAnexos->Enabled())
        return;
    TQuery *t = TabelaEmEdicao(D->MainTable);
    TF_Titulo_Pagar_Detalhe_Anexos *dialogo = Dialogo();
    if (EmEdicao(t)) {
        if (t->State() == dsInsert) {
            D->Grava();
            t->Edit();
        }
        dialogo->NovoRegistro(D->Q_TituloPagarAnexos);
    }
    if (t->State() == dsBrowse)
        t->Edit();
    Reabre();
}

void TAnexosTitulo::B_ModificaAnexosClick(TObject *)
{
    if (!D->B_ModificaAnexos->Enabled())
        return;
    TQuery *t = TabelaEmEdicao(D->MainTable);
    TF_Titulo_Pagar_Detalhe_Anexos *dialogo = Dialogo();
    if (t->State() == dsInsert) {
        D->Grava();
        t->Edit();
    }
    dialogo->AlteraRegistro(D->Q_TituloPagarAnexos);
}

void TAnexosTitulo::B_ExcluiAnexosClick(TObject *)
{
    if (!D->B_ExcluiAnexos->Enabled())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos *dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    dialogo->OnCommit = [](quint8) {};
    dialogo->ExcluiRegistro(D->Q_TituloPagarAnexos, true, 0);
    Reabre();
}

void TAnexosTitulo::GravaConteudo()
{
    TF_Titulo_Pagar_Detalhe_Anexos *dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    if (dialogo->arquivoAnexado.isEmpty())
        return;
    QFile f(dialogo->arquivoAnexado);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo ") + dialogo->arquivoAnexado +
                          QStringLiteral(": ") + TextoErroDispositivo(f));
    const QByteArray conteudo = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Não foi possível ler o arquivo ") + dialogo->arquivoAnexado +
                          QStringLiteral(": ") + TextoErroDispositivo(f));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(QString::fromUtf8(kGravaConteudo));
    q.ParamByName(QStringLiteral("ARQUIVO"))->SetAsBlob(conteudo);
    q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        ->SetAsFloat(D->Q_TituloPagarAnexos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->AsFloat());
    q.ExecSQL();
    dialogo->arquivoAnexado.clear();
}

void TAnexosTitulo::ConectaAnexos(qint64 Tamanho)
{
    FechaAnexos();
    TDatabase *principal = DataModule_Library->Database1;
    DB_Anexos->Params->Clear();
    for (const char *p : {"SERVER NAME", "DEFAULT COMPANY", "USER NAME", "PASSWORD"}) {
        const QString nome = QString::fromLatin1(p);
        DB_Anexos->Params->SetValues(nome, principal->Params->Values(nome));
    }
    // The whole content in one buffer: its size in megabytes, rounded, and 5 more.
    const qint64 kb = (qint64(std::llround(double(Tamanho) / 1024.0 / 1024.0)) + 5) * 1024;
    DB_Anexos->Params->SetValues(QStringLiteral("BLOB SIZE"), QString::number(kb));
    DB_Anexos->Params->SetValues(QStringLiteral("BLOBS TO CACHE"), QString::number(kb));
    try {
        DB_Anexos->Open();
    } catch (...) {
        FechaAnexos();
        throw;
    }
}

void TAnexosTitulo::FechaAnexos()
{
    DB_Anexos->Close();
    // The host's password is kept only while the connection logs in.
    DB_Anexos->Params->SetValues(QStringLiteral("PASSWORD"), QString());
}

void TAnexosTitulo::AbreAnexo()
{
    TQuery *a = D->Q_TituloPagarAnexos;
    if (!a->Active() || a->IsEmpty())
        return;
    const double id = a->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->AsFloat();
    const QVector<QVariant> tamanho =
        PrimeiraLinha(QString::fromUtf8(kTamanho), {{QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id}});
    // The connection is closed again whatever happens after it opened.
    const auto fecha = qScopeGuard([this] {
        try {
            FechaAnexos();
        } catch (...) {}
    });
    ConectaAnexos(tamanho.value(0).toLongLong());
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Anexos"));
    q.SQL->SetText(QString::fromUtf8(kConteudo));
    q.ParamByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->SetAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString nome = q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    const QByteArray conteudo = q.FieldByName(QStringLiteral("ARQUIVO"))->AsBytes();
    q.Close();
    FechaAnexos();
    AbreConteudoAnexo(nome, conteudo);
}

void TAnexosTitulo::B_AnexosNotaEntradaClick(TObject *)
{
    if (!D->B_AnexosNotaEntrada->Enabled())
        return;
    TQuery *n = D->Q_NotaEntrada;
    if (!n->Active() || n->IsEmpty())
        return;
    auto *w = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(D);
    const auto libera = qScopeGuard([w] { w->Free(); });
    TQuery *q = w->Q_NotaEntradaAnexos;
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    q->Open();
    if (q->IsEmpty())
        MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mtWarning, mbOK);
    else
        w->ShowModal();
}
