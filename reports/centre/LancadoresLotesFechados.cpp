// The complete closed-lot report's launcher.
#include "reports/centre/LancadoresLotesFechados.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "core/util/Validacao.h"
#include "data/reports/SelecaoCamposFase.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/CatalogoRelManejo.h"
#include "reports/centre/LancadoresLotes.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QHBoxLayout>
#include <QLabel>

#include <optional>

// ---------------------------------------------------------------- the partner

namespace {

// One translation key serves the label, the search form's caption (without the shortcut mark) and
// the label returned with the chosen partner.
constexpr const char* kRotuloParceiro = "P&arceiro";

// Null without the box and also before the lookup is created, which is how criaPesquisaParceiro
// knows whether it still has to build it.
TvdSearch* pesquisaParceiro(const TfmrRelManejo& j) {
    return j.gbParceiro ? j.gbParceiro->findChild<TvdSearch*>(QStringLiteral("seParceiro")) : nullptr;
}

// The lookup in the page's partner box: only the entities that are partners of lots.
void criaPesquisaParceiro(TfmrRelManejo& j) {
    if (!j.gbParceiro || pesquisaParceiro(j)) return;
    auto* linha = new QWidget(j.gbParceiro);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(Traduz(QLatin1String(kRotuloParceiro)), linha);
    rotulo->setObjectName(QStringLiteral("lbParceiro"));
    auto* se = new TvdSearch(linha);
    se->setObjectName(QStringLiteral("seParceiro"));
    se->setMaximumWidth(260);
    rotulo->setBuddy(se);
    l->addWidget(rotulo);
    l->addWidget(se);
    l->addStretch();
    // The row belongs to the box through its parent in either case; the layout only places it.
    if (j.gbParceiro->layout()) j.gbParceiro->layout()->addWidget(linha);
    TPresetPesquisa p;
    ConfiguraPesquisaEntidadeDocumento(p, QString());
    p.vdSearchFormCaption = TraduzSemAtalho(QLatin1String(kRotuloParceiro));
    AplicaPresetPesquisa(se, p);
    se->SetvdConnection(&j.Base().Conexao());
    // Done after the preset is applied: any query text it left is dropped and the partner query
    // takes its place. With the steps reversed, the preset could overwrite the partner query.
    se->Config.vdSQL.clear();
    mrSQLFirebird.RetornaEntidades(se->Config.vdSQL, false, true, false);
}

}  // namespace

TParceiroLotesFechados ParceiroLotesFechados(const TfmrRelManejo& j) {
    TvdSearch* se = pesquisaParceiro(j);
    // A lookup was found, so the box exists and can be asked directly. A partner still chosen in a
    // hidden box is ignored, or it would filter the report unseen.
    if (!se || j.gbParceiro->isHidden()) return {};
    TParceiroLotesFechados p;
    p.codigo = CodigoEscolhido(se, "cdEntidade");
    // Leaving before the name and label are read keeps the three texts together: either all
    // describe a chosen partner or all are empty.
    if (p.codigo.isEmpty()) return {};
    p.nome = se->RetornaCampo(QStringLiteral("nmEntidade")).AsString().trimmed();
    p.rotulo = Traduz(QLatin1String(kRotuloParceiro));
    return p;
}

// ---------------------------------------------------------------- the launcher

namespace {

// Gathers three things before printing: the lot rows in qyGeral, the phase's totals in qyAux and
// the chosen columns in a query of its own. Rows and totals are asked for with the same phase,
// lots, partner and dates, which must stay so for the totals to match the rows above them.
void ImprimeDesempenhoLotesFechados(TfmrRelManejo& j, int fase) {
    // 1: a list of lots has no period; an empty list stops here
    const QString lotes = RetornaLotesSelecionados(j);
    QDate inicio, fim;
    // With a list of lots both dates stay invalid, so the list alone selects and the dates on the
    // page have no effect.
    if (lotes.isEmpty()) {
        inicio = j.edInicioLotesFechados ? j.edInicioLotesFechados->GetData() : QDate();
        fim = j.edFimLotesFechados ? j.edFimLotesFechados->GetData() : QDate();
    }
    // 2
    std::optional<TProgressoRelManejo> progresso(std::in_place, j, 6);
    ValidaPeriodoDatas(inicio, fim, j.edInicioLotesFechados);
    progresso->Passo();
    // 3: the partner of a finishing system's lots
    const QString parceiro = ParceiroLotesFechados(j).codigo;
    // 4: this integrator's lot costs read the vaccine and material stock costs
    if (EhIntegradora(QStringLiteral("Vessalva"))) RecalculaCustosRelManejo(j, false);
    progresso->Passo();
    // 5
    const QString textoFase = QString::number(fase);
    TmrSQLDesempenhoLote::RetornaDesempenhoLotesFechados(*j.qyGeral, textoFase, lotes, parceiro, inicio, fim);
    QString conversao;
    // The heading of the adjusted-conversion column is data, read from the first row. The field is
    // looked for by index first because the result may lack it; without the field or without rows
    // the heading stays empty.
    if (j.qyGeral->IndiceCampo(QStringLiteral("nmCampoConvAosXDias")) >= 0 && !j.qyGeral->IsEmpty()) {
        j.qyGeral->First();
        conversao = j.qyGeral->FieldByName(QStringLiteral("nmCampoConvAosXDias")).AsString().trimmed();
    }
    const auto linhas = ConjuntoDaConsulta(*j.qyGeral);
    progresso->Passo();
    TmrSQLDesempenhoLote::GeraDesempenhoLotesFechados(*j.qyAux, textoFase, lotes, parceiro, inicio, fim);
    progresso->Passo();
    // A separate query, because qyGeral and qyAux are still needed for the rows and totals. It is
    // used in turn for the farm's typification and for the chosen columns; CamposLotesFechados
    // copies those into a list, so it can be closed before printing.
    TvdQuery config(&j.Base().Conexao());
    const SelecaoCamposFase::TCatalogo catalogo = SelecaoCamposFase::LotesFechados(fase, SelecaoCamposFase::TipificacaoGranja(config));
    SelecaoCamposFase::AbreCamposEscolhidos(config, catalogo, fase);
    const QList<TCampoLotesFechados> campos = CamposLotesFechados(config);
    config.Close();
    const auto totais = ConjuntoDaConsulta(*j.qyAux);
    // the progress window goes before the preview
    progresso.reset();
    // 6
    j.Base().ImprimeDataSet(linhas, QStringLiteral("mrDesempLotesFechCompletoConfig.rtm"), [&](TRelatorio& r) {
        // The totals are attached and the columns added inside this callback because the loaded
        // template exists only here. It refers to locals of the launcher, so it has to run before
        // ImprimeDataSet returns.
        r.DefineDados(QLatin1String(kDadosTotaisLotesFechados), totais);
        MontaRelatorioLotesFechados(r.Modelo(), campos, conversao);
    });
}

}  // namespace

void RegistraLancadoresLotesFechados(TfmrRelManejo& j) {
    // The lookup is created once here and read anew at each print through ParceiroLotesFechados.
    criaPesquisaParceiro(j);
    j.RegistraLancador(QStringLiteral("ImprimeDesempenhoLotesFechados"), [&j](const TChamadaRelatorio& c) {
        // An argument names the phase; without one the window's current phase is taken at the time
        // of the call.
        ImprimeDesempenhoLotesFechados(j, c.argumentos.isEmpty() ? j.CodigoFase() : c.argumentos.first().toInt());
    });
}
