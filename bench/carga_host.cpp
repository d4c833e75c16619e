// The host that bench_library_load starts for each load it times: a widget application
// that opens a library by its path, as korva-host's loader does (dlopen, RTLD_NOW, not
// resident), and binds the exports of its first call and its first window. Built twice:
// as a host that links nothing of the product, so the library's whole load (its
// dependencies mapped and relocated, its start-up) is paid inside dlopen; and with
// KORVA_CARGA_SESSAO, as korva-host is: it links the data layer, because the session it
// hands over (DBSync's argument) is one of the layer's connections, and it has opened that
// session before it loads the library.
//
// carga_host ROLE LIBRARY FD, ROLE one of:
//   load        the application made, then the library opened and bound (timed);
//   window      as load, in a host whose own main window is already up (a menu, a tool bar
//               with a search box and a choice, a table, a status text), as the back-office
//               host is when it opens the finance module: Qt's text stack (the font database,
//               the first font engine, the style) is then the host's, loaded before the library;
//   relocation  the library opened and bound before the application exists (timed): the
//               start-up waits for the application, so this is the load without it;
// then writes its figures to FD.
#include "carga_host.h"
#include "medidas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#ifdef KORVA_CARGA_SESSAO
#include "platform/data/sqlite/oracle_sqlite.h"
#include <QDir>
#include <QFile>
#include <memory>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Opens the library and binds the two exports; false when either fails.
bool Load(const char *Library, TCargaHost &Run)
{
    const long Faults0 = MinorFaults();
    const long Resident0 = MemoriaAtualKb();
    const double Cpu0 = CpuNow();
    const auto T0 = std::chrono::steady_clock::now();
    void *Handle = dlopen(Library, RTLD_NOW | RTLD_LOCAL);
    const bool Bound = Handle && dlsym(Handle, "DBSync") && dlsym(Handle, "ex_titulo_pagar");
    Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
    Run.CpuSeconds = CpuNow() - Cpu0;
    Run.Faults = double(MinorFaults() - Faults0);
    Run.ResidentKb = double(MemoriaAtualKb() - Resident0);
    if (!Bound) {
        std::fprintf(stderr, "carga_host: %s\n", Handle ? "export missing" : dlerror());
        return false;
    }
    // The library's start-up makes its global windows (the empty library has none).
    if (void *Window = dlsym(Handle, "F_PesquisaGlobal"))
        Run.WindowsMade = *static_cast<void **>(Window) ? 1 : 0;
    return true;
}

// The host's own main window, shown and painted once.
void MostraJanelaDoHost()
{
    auto *Janela = new QMainWindow; // lives until the process leaves
    Janela->setWindowTitle(QStringLiteral("KORVA"));
    QMenu *Menu = Janela->menuBar()->addMenu(QStringLiteral("&Financeiro"));
    Menu->addAction(QStringLiteral("Contas a &Pagar"));
    Menu->addAction(QStringLiteral("&Remessas"));
    QToolBar *Barra = Janela->addToolBar(QStringLiteral("Principal"));
    Barra->addAction(QStringLiteral("Novo"));
    Barra->addAction(QStringLiteral("Abrir"));
    Barra->addWidget(new QLineEdit);
    auto *Escolha = new QComboBox;
    Escolha->addItems({QStringLiteral("Empresa 1"), QStringLiteral("Empresa 2")});
    Barra->addWidget(Escolha);
    auto *Modelo = new QStandardItemModel(20, 4, Janela);
    for (int L = 0; L < 20; ++L)
        for (int C = 0; C < 4; ++C)
            Modelo->setItem(L, C, new QStandardItem(QStringLiteral("Linha %1, coluna %2").arg(L).arg(C)));
    auto *Tabela = new QTableView;
    Tabela->setModel(Modelo);
    Janela->setCentralWidget(Tabela);
    Janela->statusBar()->showMessage(QStringLiteral("Pronto"));
    Janela->resize(800, 600);
    Janela->show();
    Janela->grab(); // painted: every text of it shaped and drawn
    QCoreApplication::processEvents();
}

#ifdef KORVA_CARGA_SESSAO
// The host's database session, open on a file of its own, as the host holds it when it
// opens the finance module.
void AbreSessaoDoHost()
{
    const QString Arquivo = QDir::temp().filePath(QStringLiteral("carga_host_%1.db").arg(getpid()));
    static std::unique_ptr<OracleSqliteConnection> Sessao; // lives until the process leaves
    Sessao = std::make_unique<OracleSqliteConnection>(Arquivo, OracleSqliteOptions{});
    Sessao->Run(QStringLiteral("SELECT 1 FROM DUAL"));
    QFile::remove(Arquivo);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const char *Role = argv[1];
    TCargaHost Run;
    bool Ok = false;
    if (std::strcmp(Role, "relocation") == 0) {
        Ok = Load(argv[2], Run);
    } else if (std::strcmp(Role, "load") == 0 || std::strcmp(Role, "window") == 0) {
        static int Argc = 1;
        new QApplication(Argc, argv); // lives until the process leaves
        if (std::strcmp(Role, "window") == 0) {
            MostraJanelaDoHost();
#ifdef KORVA_CARGA_SESSAO
            AbreSessaoDoHost();
#endif
        }
        Ok = Load(argv[2], Run);
    } else {
        return 2;
    }
    rusage U{};
    getrusage(RUSAGE_SELF, &U);
    Run.PeakKb = double(U.ru_maxrss);
    if (Ok && write(std::atoi(argv[3]), &Run, sizeof Run) != sizeof Run)
        Ok = false;
    // Nothing after the figures is measured: leave without the library's shutdown.
    std::fflush(nullptr);
    _exit(Ok ? 0 : 1);
}
