/*
 * Shows a matrix document on screen, one page at a time. The constructor takes the page model from
 * the document once, and later moves work on that copy. The tool bar actions go through
 * MostraPagina, which settles the current page, has ImagemPagina draw it and updates the label.
 */
#include "platform/matrixprint/rdvisualiza.h"

#include "platform/reports/reportrender.h"
#include "platform/ui/controls.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// A page 800 units wide becomes an image 1200 pixels wide, more than the window's 1000, so it
// scrolls.
constexpr double Escala = 1.5; // screen pixels per report unit
}

TRDVisualiza::TRDVisualiza(const TRDDocumento &Documento, TComponent *AOwner)
    : TForm(AOwner), FModelo(Documento.ModeloPaginas()), FImagem(new QLabel), FRotulo(new QLabel(this))
{
    SetName(QStringLiteral("RDVisualiza"));
    SetCaption(QStringLiteral("Visualização da Impressão"));
    auto *barra = new QToolBar(this);
    barra->addAction(QStringLiteral("Anterior"), this, [this] { MostraPagina(FPagina - 1); });
    barra->addAction(QStringLiteral("Próxima"), this, [this] { MostraPagina(FPagina + 1); });
    barra->addSeparator();
    barra->addAction(QStringLiteral("Fechar"), this, [this] { Dispatch([this] { Close(); }); });
    barra->addSeparator();
    barra->addWidget(FRotulo);
    auto *rolagem = new QScrollArea(this);
    rolagem->setBackgroundRole(QPalette::Dark);
    rolagem->setWidget(FImagem);
    rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(rolagem, 1);
    resize(1000, 600);
    MostraPagina(1);
}

void TRDVisualiza::MostraPagina(int Numero)
{
    // Page 0 marks an empty document; ImagemPagina then answers a null image instead of indexing
    // the list.
    if (FModelo.Pages.isEmpty()) {
        FPagina = 0;
        FRotulo->setText(QStringLiteral("Nenhuma página"));
        return;
    }
    // The buttons ask for the neighbouring page unchecked: on page 3 of 3, "Próxima" asks for 4
    // and stays on 3.
    FPagina = std::clamp(Numero, 1, int(FModelo.Pages.size()));
    FImagem->setPixmap(QPixmap::fromImage(ImagemPagina()));
    // The scroll area does not resize its widget, so the label has to take the size of the new
    // image itself.
    FImagem->adjustSize();
    FRotulo->setText(QStringLiteral("Página %1 de %2").arg(FPagina).arg(FModelo.Pages.size()));
}

QImage TRDVisualiza::ImagemPagina() const
{
    if (FPagina < 1)
        return QImage();
    return RenderReportPage(FModelo.Pages[FPagina - 1], Escala);
}
