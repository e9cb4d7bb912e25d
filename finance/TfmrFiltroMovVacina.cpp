/*
 * Adds a product, an entity and an optional lot to the period dialog of the saved filter.
 * FormCreate configures the three lookups and settles whether the lot shows; CarregaFiltro then
 * fills them from the codes in the row, and GravaFiltroComplementar hands the chosen codes back to
 * be stored. The hidden state of seLote links these steps: a hidden lot is neither loaded nor
 * saved.
 */
#include "finance/TfmrFiltroMovVacina.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/Farmacia.h"
#include "finance/PesquisasFarmacia.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;
constexpr int kLinha = 27;

// Gives the trimmed code of a column, with a null turned into an empty string, so CarregaFiltro
// has a single test for nothing stored.
QString codigo(const TvdQuery& q, const char* campo) {
    const TvdField f = q.FindField(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

TfmrFiltroMovVacina::TfmrFiltroMovVacina(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fmrFiltroMovVacina"));
    QWidget* p = vdPanel1;
    seVacina = CriaControle<TvdSearch>(p, "seVacina", 300);
    stVacina = CriaRotulo(p, "stVacina", QStringLiteral("&Vacina/Medicamento"), seVacina, 12, kTopo, 130, 150, true);
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 300);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, kTopo + kLinha, 130, 150);
    seLote = CriaControle<TvdSearch>(p, "seLote", 300);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, kTopo + 2 * kLinha, 130, 150);
    resize(480, kTopo + 3 * kLinha + 60);
}

void TfmrFiltroMovVacina::FormCreate() {
    TfvdFiltroBaseData::FormCreate();
    ConfiguraPesquisaVacinaFarmacia(seVacina);
    seVacina->SetvdFormName(QString());
    mrSQLFirebird.RetornaVacinas(seVacina->Config.vdSQL, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false, true);
    QStringList entidades;
    mrSQLFirebird.RetornaEntidades(entidades, false, false, false);
    seEntidade->Config.vdSQL = entidades;
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("S"));
    // Assigned after ConfiguraPesquisaEntidade so that the search runs on these two qualified
    // columns, whatever that call set.
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("E.nmEntidade")};
    seEntidade->SetvdFormName(QString());
    // the lot only where purchases book the consumption of lots
    const bool lote = ContextoGranja.flConsumoVacinaPelaCompra;
    stLote->setVisible(lote);
    seLote->setVisible(lote);
    // Works from the height the form has now, unlike a fixed total, so running it twice would
    // shorten the form twice.
    if (!lote) resize(width(), height() - 25);
    // The lot lookup is configured even when it is hidden. Other methods can therefore touch
    // seLote without asking first whether it was set up.
    TPresetPesquisa l;
    ConfiguraPesquisaLote(l);
    AplicaPresetPesquisa(seLote, l);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, {}, QStringLiteral("5,6,F"), {}, true, 0);
    // All three search through the connection of the saved row's query.
    for (TvdSearch* s : {seVacina, seEntidade, seLote}) s->SetvdConnection(qyFiltro->Connection());
}

void TfmrFiltroMovVacina::DefineTabelaFiltro() { SetTabelaFiltro(QStringLiteral("emrFiltroMovVacina"), QStringLiteral("cdFiltroMovVacina")); }

void TfmrFiltroMovVacina::CarregaFiltro() {
    TfvdFiltroBaseData::CarregaFiltro();
    // Without an open query and a row there are no codes to apply, and the lookups keep what they
    // hold.
    if (!qyFiltro->Active() || qyFiltro->IsEmpty()) return;
    for (auto [s, campo] : {std::pair{seEntidade, "cdEntidade"}, std::pair{seVacina, "cdVacina"}, std::pair{seLote, "cdLote"}}) {
        const QString c = codigo(*qyFiltro, campo);
        // A lot code may still be in the row from a time when the farm used lots. Skipping the
        // hidden field keeps it from becoming a choice the user can't see or clear.
        if (!c.isEmpty() && !s->isHidden()) s->PesquisaCodigo(c);
    }
}

void TfmrFiltroMovVacina::GravaFiltroComplementar() {
    // The hidden lot goes out as an empty code, whatever the control holds, so saving does not
    // carry an unseen choice along.
    GravaCodigosFiltroMovVacina(*qyFiltro->Connection(), EmpresaFiltro(), UsuarioFiltro(), CodigoEscolhido(seVacina, "cdVacina"),
                                CodigoEscolhido(seEntidade, "cdEntidade"), seLote->isHidden() ? QString() : CodigoEscolhido(seLote, "cdLote"));
}

void TfmrFiltroMovVacina::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    // The hidden lot is cleared as well, which leaves no stale choice behind.
    for (TvdSearch* s : {seVacina, seEntidade, seLote}) s->Clear();
}
