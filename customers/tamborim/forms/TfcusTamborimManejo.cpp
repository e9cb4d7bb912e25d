/*
 * Adds the salvage sale items to the management tree and fills their grids. Each AdicionaItem
 * method lets the standard one add its items and then adds its own, whose key carries an id. That
 * id later comes back to PegaTiposVendaLote, PegaTiposVenda and LigaItemCliente, which choose the
 * sale kind, the entry form and the query by it, so keys and ids must change together.
 */
#include "customers/tamborim/forms/TfcusTamborimManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"

namespace {
const QString kCaption = QStringLiteral("Venda Aproveitamento");

// Changes the title of the columns bound to the field, ignoring case. LigaItemCliente calls
// AplicaColunas afterwards to bring the changes to the grid.
void titulo(TvdDBGrid* g, const QString& campo, const QString& texto) {
    for (TvdColumn& c : g->Columns())
        if (c.FieldName.compare(campo, Qt::CaseInsensitive) == 0) c.Title = texto;
}
}  // namespace

TfcusTamborimManejo::TfcusTamborimManejo(QWidget* parent) : TfmrManejo(parent) {
    setObjectName(QStringLiteral("fcusTamborimManejo"));
    // The mode is already on while the screen is being built, before FormCreate sets it again.
    ContextoGranja.ModoVendaAproveitamento = true;
}

void TfcusTamborimManejo::FormCreate() {
    // on for the rest of the run: the death forms check the salvage sales from now on
    ContextoGranja.ModoVendaAproveitamento = true;
    TfmrManejo::FormCreate();
}

void TfcusTamborimManejo::AdicionaItemVendaLote(QTreeWidgetItem* noGrupo, QChar prefixo) {
    TfmrManejo::AdicionaItemVendaLote(noGrupo, prefixo);
    // Prefix '4' gives "tabVendaLote#4001", an id that ItemVendaAproveitamentoLote recognises. A
    // prefix for another phase needs its id added there too.
    ListEsq->AdicionaItem(noGrupo, kCaption, 0, 0, QStringLiteral("tabVendaLote#") + prefixo + QStringLiteral("001"));
}

void TfcusTamborimManejo::AdicionaItemVendaHospital(QTreeWidgetItem* noGrupo) {
    TfmrManejo::AdicionaItemVendaHospital(noGrupo);
    ListEsq->AdicionaItem(noGrupo, kCaption, 0, 0, QStringLiteral("tabVendaLote#7001"));
}

void TfcusTamborimManejo::AdicionaItemVendaFemea(QTreeWidgetItem* noGrupo) {
    TfmrManejo::AdicionaItemVendaFemea(noGrupo);
    ListEsq->AdicionaItem(noGrupo, kCaption, 0, 0, QStringLiteral("tabVenda#5000"));
}

QString TfcusTamborimManejo::PegaTiposVendaLote(int id) {
    // Lot salvage sales are kind 'O' and animal ones kind 'A'. Other ids keep the standard kinds.
    return ItemVendaAproveitamentoLote(id) ? QStringLiteral("O") : TfmrManejo::PegaTiposVendaLote(id);
}

QString TfcusTamborimManejo::PegaTiposVenda(int id) {
    return id == kItemVendaAproveitamentoAnimal ? QStringLiteral("A") : TfmrManejo::PegaTiposVenda(id);
}

// Returns true when the item was set up here and false for any id that is not a salvage item.
bool TfcusTamborimManejo::LigaItemCliente(int id, int fase) {
    TvdQuery& q = *qyDados;
    if (ItemVendaAproveitamentoLote(id)) {
        liga(gridVendaLote, QStringLiteral("fcusCadVendaLoteAproveitavelIAE"), false, false, true, true);
        gridVendaLote->SetColunaVisivel(QStringLiteral("Valor"), true);
        gridVendaLote->SetColunaVisivel(QStringLiteral("nuNota"), true);
        gridVendaLote->SetColunaVisivel(QStringLiteral("GTA"), false);
        titulo(gridVendaLote, QStringLiteral("nmEntidade"), Traduz(QStringLiteral("Comprador")) + QStringLiteral(" *"));
        gridVendaLote->AplicaColunas();
        spBoletimSanitario->hide();
        // The query is closed before its SQL is rewritten, and reopened once the text is complete.
        q.Close();
        mrSQLFirebird.RetornaMovimentosLote(q.SQL(), InicioPeriodo(), FimPeriodo(), QStringLiteral("V"), QString::number(fase), cdLoteFiltro, {},
                                            {}, {}, {}, PegaTiposVendaLote(id), 1);
        q.Open();
        return true;
    }
    if (id == kItemVendaAproveitamentoAnimal) {
        liga(gridVenda, QStringLiteral("fcusCadVendaAproveitavelIAE"), true, true, false, true);
        spBoletimSanitario->hide();
        gridVenda->SetColunaVisivel(QStringLiteral("GTA"), false);
        titulo(gridVenda, QStringLiteral("nmCausa"), QStringLiteral("Causa de morte"));
        // The third column is titled by position, so the size is tested first. Its title is the
        // name configured for the first identification.
        if (gridVenda->Columns().size() > 2) gridVenda->Columns()[2].Title = Traduz(ContextoGranja.ID1.nome);
        gridVenda->AplicaColunas();
        mrSQLFirebird.RetornaVendas(q, {}, cdMatrizFiltro, cdReprodutorFiltro, {}, {}, PegaTiposVenda(id), InicioPeriodo(), FimPeriodo());
        SetCaptionData(QStringLiteral("Data da Venda"));
        return true;
    }
    return false;
}
