#pragma once
// Which Qt platform a korva-host run starts on. A terminal command never needs a display,
// whatever DISPLAY says; a window needs one it can reach, and without it the run says so
// before anything of Qt's is made.
#include <QByteArray>
#include <QString>
#include <csignal>
#include <vector>

// The check's connections to the display, held open until Qt has its own: an X server
// whose only client hangs up resets, and drops a connection being made meanwhile.
class ConexoesTela {
public:
    ConexoesTela() = default;
    ~ConexoesTela() { Fecha(); }
    ConexoesTela(ConexoesTela &&o) noexcept : fds_(std::move(o.fds_)) { o.fds_.clear(); }
    ConexoesTela &operator=(ConexoesTela &&o) noexcept;
    ConexoesTela(const ConexoesTela &) = delete;
    ConexoesTela &operator=(const ConexoesTela &) = delete;
    void Guarda(int fd) { fds_.push_back(fd); }
    void Fecha();
    bool Vazia() const { return fds_.empty(); }

private:
    std::vector<int> fds_;
};

struct EscolhaTela {
    QByteArray Plataforma; // what QApplication is given with -platform; empty: Qt's own choice
    QString SemTela;       // why no window can be shown; empty when one can
    ConexoesTela Conexoes; // close once the application is made
};

// Offscreen for a terminal command. For a window: looks at QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY (connecting to the display's socket, nothing more, and keeping the
// connection in Conexoes) and chooses; the choice falls back to offscreen should Qt still
// fail to use the display, so no run ends in Qt's abort.
EscolhaTela EscolhePlataforma(bool Janela);

// True when the application made runs on no display (offscreen, minimal).
bool SemTelaNoAplicativo();

// While one lives, Qt starts its platform: its messages about it are held back (a display
// that does not answer is told by korva-host itself, in Portuguese), and a display that
// closes the connection as Qt writes to it gives Qt an error to fall back on, not SIGPIPE.
class PlataformaEmInicio {
public:
    PlataformaEmInicio();
    ~PlataformaEmInicio();
    PlataformaEmInicio(const PlataformaEmInicio &) = delete;
    PlataformaEmInicio &operator=(const PlataformaEmInicio &) = delete;

private:
    struct sigaction sigpipe_ {};
};
