#include "forms/c_detail_grid.h"

#include "platform/data/tdataset.h"
#include "platform/ui/dialogs.h"

namespace {
// Reads the rows again, back on the same record. Changes still held in the data set's
// cache would be lost by a reopen, so then its rows stay as they are.
void Refresh(TDataSet *DataSet)
{
    if (DataSet->CachedUpdates() && DataSet->UpdatesPending())
        return;
    const int recNo = DataSet->RecNo();
    DataSet->Close();
    DataSet->Open();
    if (recNo > 0 && DataSet->RecordCount() > 0)
        DataSet->SetRecNo(qMin(recNo, DataSet->RecordCount()));
}
} // namespace

TF_Detail_Grid::TF_Detail_Grid(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Detail_Grid"));
    SetCaption(QStringLiteral("Inserir o nome"));
    KeyPreview = true;
    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 67, 26);
    ToolBar1->ShowHint = true;
    B_OK = AddToolButton(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = AddToolButton(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject *s) { B_CancelaClick(s); };
    OnActivate = [this](TObject *s) { FormActivate(s); };
    OnClose = [this](TObject *s, TCloseAction &Action) { FormClose(s, Action); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

void TF_Detail_Grid::Abre(char Operation, TDataSet *CurrentTable)
{
    operation = Operation;
    MainTable = CurrentTable;
    FPrepared = false;
    ShowModal();
}

void TF_Detail_Grid::NovoRegistro(TDataSet *CurrentTable)
{
    Abre('N', CurrentTable);
}
void TF_Detail_Grid::AlteraRegistro(TDataSet *CurrentTable)
{
    Abre('A', CurrentTable);
}
void TF_Detail_Grid::ConsultaRegistro(TDataSet *CurrentTable)
{
    Abre('C', CurrentTable);
}

void TF_Detail_Grid::FocusFirstField()
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_Detail_Grid::FormActivate(TObject *)
{
    press_ok = false;
    if (!MainTable) {
        MessageDlg(QStringLiteral("Procedimento inválido de ativação do formulário."), mtError, mbOK);
        // The host decides whether to end; the window itself cannot go on.
        Application->Terminate();
        Close();
        return;
    }
    if (operation == 'A') {
        MainTable->Edit();
        FocusFirstField();
    } else if (operation == 'C' && !FPrepared) {
        FPrepared = true;
        TWinControl *c = nullptr;
        while ((c = FindNextControl(c, true, true)) != nullptr) {
            ObjectField = c;
            ObjectFieldClass = c->ClassName().left(255);
            c->SetEnabled(false);
        }
        B_OK->SetEnabled(true);
    } else if (operation == 'N' && !FPrepared) {
        FPrepared = true;
        MainTable->Insert();
        FocusFirstField();
    }
}

void TF_Detail_Grid::B_OKClick(TObject *)
{
    press_ok = true;
    switch (operation) {
    case 'A':
        MainTable->Post();
        Refresh(MainTable);
        Close();
        break;
    case 'C': Close(); break;
    case 'N':
        MainTable->Post();
        Refresh(MainTable);
        MainTable->Insert();
        // The next record is new and empty: closing now must drop it, not keep it.
        press_ok = false;
        FocusFirstField();
        break;
    default: break;
    }
}

void TF_Detail_Grid::B_CancelaClick(TObject *)
{
    if (MainTable && MainTable->Active())
        MainTable->Cancel();
    Close();
}

void TF_Detail_Grid::FormClose(TObject *, TCloseAction &)
{
    if (!press_ok && MainTable && MainTable->Active())
        MainTable->Cancel();
}

void TF_Detail_Grid::FormKeyPress(TObject *, char16_t &Key)
{
    EnterRule(this, Key, eeMemo);
}
