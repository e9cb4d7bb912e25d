// The window's side of the template callbacks: the registry bound into every report it prints
// and the context the callbacks read, taken from the window when it prints.
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "reports/centre/LancadoresListas.h"

#include "core/app/vdAplicacao.h"
#include "ui/controls/TvdCheckBox.h"

#include <QTreeWidget>

void TfmrRelManejo::LigaEventosRelatorio() {
    EventosRelatorio = std::make_shared<TEventosRelManejo>();
    Base().LigaEventos = [this](TRelatorio& relatorio) {
        EventosRelatorio->contexto = ContextoEventos();
        TEventosRelManejo::Registra(EventosRelatorio, relatorio);
    };
}

TContextoRelManejo TfmrRelManejo::ContextoEventos() {
    TContextoRelManejo x;
    x.item = ItemImpresso > 0 ? ItemImpresso : ItemID();
    x.fase = CodigoFase();
    if (const QTreeWidgetItem* no = TreeView1 ? TreeView1->currentItem() : nullptr) x.tituloItem = no->text(0);
    x.TituloHiperlink = TituloHiperlink;
    x.esquemaCor = static_cast<int>(Base().Config.esquemaCor);
    x.destino = Base().Destino;
    x.traducao = vdAplicacao.GetMultiLanguage();
    x.filtros.informacoesFinanceiras = ckInformacoesFinanceiras && ckInformacoesFinanceiras->Checked();
    LeFiltrosListas(*this, x.filtros);
    x.DefineFiltroRelatorio = [this](const QString& filtro) { FiltroRelatorio = filtro; };
    return x;
}
