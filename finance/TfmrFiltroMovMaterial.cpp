/*
 * Extends the saved-filter dialog with a material, a supplier and, where the farm's setting asks
 * for it, a lot. The supplier lookup is configured in the constructor, the lot in FormCreate and
 * the material in FormShow. CarregaFiltro turns the codes of the saved row into choices, and
 * GravaFiltroComplementar turns the choices back into codes. Whether seLote is hidden is the
 * shared sign that lots do not apply, and both directions test it.
 */
#include "finance/TfmrFiltroMovMaterial.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/Almoxarifado.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 140;
constexpr int kLinha = 27;
// Three rows of 27 plus 60 below them, so the form ends 141 pixels under kTopo.
constexpr int kAltura = kTopo + 3 * kLinha + 60;
}  // namespace

TfmrFiltroMovMaterial::TfmrFiltroMovMaterial(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fmrFiltroMovMaterial"));
    resize(480, kAltura);
    QWidget* p = vdPanel1;
    seMaterial = CriaControle<TvdSearch>(p, "seMaterial", 300);
    stMaterial = CriaRotulo(p, "stMaterial", QStringLiteral("&Material"), seMaterial, 12, kTopo, 100, 120);
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 300);
    stEntidade = CriaRotulo(p, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 12, kTopo + kLinha, 100, 120);
    seLote = CriaControle<TvdSearch>(p, "seLote", 300);
    stLote = CriaRotulo(p, "stLote", QStringLiteral("&Lote"), seLote, 12, kTopo + 2 * kLinha, 100, 120);
    ConfiguraPesquisa(seEntidade, QStringLiteral("Fornecedores"), QStringLiteral("cdEntidade"),
                      {QStringLiteral("cdEntidade;Código;45"), QStringLiteral("nmEntidade;Nome;200")}, {QStringLiteral("nmEntidade")},
                      {QStringLiteral("nmEntidade")}, {QStringLiteral("cdEntidade"), QStringLiteral("nmEntidade")},
                      QStringLiteral("evdEntidade"));
    for (TvdSearch* s : {seMaterial, seEntidade, seLote}) s->SetvdFormName(QString());
}

void TfmrFiltroMovMaterial::DefineTabelaFiltro() { SetTabelaFiltro(QStringLiteral("emrFiltroMovMaterial"), QStringLiteral("cdFiltroMovMaterial")); }

void TfmrFiltroMovMaterial::FormCreate() {
    TfvdFiltroBaseData::FormCreate();
    // The setting is read once per dialog, when the form is created. The visibility it gives
    // decides later whether a lot is loaded or saved, so hiding the field is more than a matter of
    // looks.
    const bool lote = ContextoGranja.flConsumoMaterialPelaCompra;
    stLote->setVisible(lote);
    seLote->setVisible(lote);
    if (lote) {
        TPresetPesquisa p;
        ConfiguraPesquisaLote(p);
        AplicaPresetPesquisa(seLote, p);
        mrSQLFirebird.RetornaSaldoLote(seLote->Config.vdSQL, {}, {}, {}, QStringLiteral("'5','6','F'"), {}, true, 0);
    } else {
        // The height is counted from kAltura and not from the current height, so the result is the
        // same whatever the base class did to the size before.
        resize(width(), kAltura - 25);
    }
}

void TfmrFiltroMovMaterial::FormShow() {
    // The lookups take the connection of qyFiltro, so they search the same database the saved row
    // lives in. They get it before the base class runs its own FormShow.
    for (TvdSearch* s : {seMaterial, seEntidade, seLote}) s->SetvdConnection(qyFiltro->Connection());
    ConfiguraPesquisaMaterial(seMaterial);
    // Set after ConfiguraPesquisaMaterial so that these two columns stand whatever that call
    // chose.
    seMaterial->Config.vdGridFields = {QStringLiteral("M.cdMaterial;Código;45"), QStringLiteral("nmMaterial;Nome;180")};
    mrSQLFirebird.RetornaMateriais(seMaterial->Config.vdSQL, {}, {}, QStringLiteral("nmMaterial"), false, true);
    TfvdFiltroBaseData::FormShow();
}

void TfmrFiltroMovMaterial::CarregaFiltro() {
    TfvdFiltroBaseData::CarregaFiltro();
    if (!qyFiltro->Active() || qyFiltro->IsEmpty()) return;
    for (auto [s, campo] : {std::pair{seEntidade, "cdEntidade"}, std::pair{seMaterial, "cdMaterial"}, std::pair{seLote, "cdLote"}}) {
        const TvdField f = qyFiltro->FindField(QLatin1String(campo));
        // A column the row lacks, a null code or a hidden field is passed over, leaving that
        // lookup as it was. The test is isHidden and not isVisible, because Qt reports a child as
        // not visible until its window is on screen, and that would skip every field of a dialog
        // still loading.
        if (f.Existe() && !f.IsNull() && !s->isHidden()) s->PesquisaCodigo(f.AsString().trimmed());
    }
}

void TfmrFiltroMovMaterial::GravaFiltroComplementar() {
    TvdConnection* c = qyFiltro->Connection();
    // With no connection the codes are not written, and nothing is raised.
    if (!c) return;
    TFiltroMovMaterial f;
    f.cdMaterial = CodigoEscolhido(seMaterial, "cdMaterial");
    f.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    // Without consumption by purchase there is no lot to filter by.
    if (!seLote->isHidden()) f.cdLote = CodigoEscolhido(seLote, "cdLote");
    GravaCodigosFiltroMovMaterial(*c, EmpresaFiltro(), UsuarioFiltro(), f);
}

void TfmrFiltroMovMaterial::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    for (TvdSearch* s : {seMaterial, seEntidade, seLote}) s->Clear();
}
