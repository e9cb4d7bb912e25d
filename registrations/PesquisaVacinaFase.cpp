/*
 * Builds the vaccine lookup for one herd phase and prepares the vaccine registration that can be
 * opened from it. The phase number is first turned into a flag column, which becomes one "S" among
 * six flags in the lookup's query; the same number later picks the button and check box to lock in
 * the registration.
 */
#include "registrations/PesquisaVacinaFase.h"

#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdSearch.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/AcessoFormularios.h"

void ConfiguraPesquisaVacinaFase(TvdSearch* pesquisa, int fase) {
    TPresetPesquisa p;
    ConfiguraPesquisaVacina(p, QStringLiteral("A"));
    p.vdSearchFormCaption = Traduz(QStringLiteral("Vacinas/Medicamentos")) + QStringLiteral(" - ") + RetornaNomeFase(fase);
    const bool pode = PodeAbrirFormulario(QStringLiteral("fmrCadVacinaIAE"));
    p.vdFormName = pode ? QStringLiteral("fmrCadVacinaIAE") : QString();
    const QString campo = RetornaCampoFase(fase);
    // Answers "S" just for the column of the phase: if campo is flCreche, the six arguments below
    // are N, N, N, S, N, N.
    const auto s = [&](const char* coluna) { return campo == QLatin1String(coluna) ? QStringLiteral("S") : QStringLiteral("N"); };
    QStringList sql;
    mrSQLFirebird.RetornaListaVacinas(sql, QStringLiteral("A"), s("flReproducao"), s("flMaternidade"), s("flPreCreche"), s("flCreche"),
                                      s("flRecria"), s("flTerminacao"), QStringLiteral("A"), 1);
    AplicaPresetPesquisa(pesquisa, p);
    // Set after the preset is applied, so the phase's own query is the one left in the search.
    pesquisa->Config.vdSQL = sql;
    pesquisa->SetvdFormName(p.vdFormName);
}

void PreparaCadastroVacinaFase(QWidget* formulario, int fase) {
    auto* v = qobject_cast<TfmrCadVacinaIAE*>(formulario);
    if (!v) return;
    const QList<QPair<TvdBitBtn*, TvdCheckBox*>> fases{{v->btReproducao, v->ckReproducao}, {v->btMaternidade, v->ckMaternidade},
                                                       {v->btPreCreche, v->ckPreCreche},   {v->btCreche, v->ckCreche},
                                                       {v->btRecria, v->ckRecria},         {v->btTerminacao, v->ckTerminacao}};
    // Phases count from 1 in the order of the list above: 4 gives index 3, the btCreche pair. Zero
    // and negative values count as 1, and 7 or more leaves the form untouched.
    const int desta = qMax(fase, 1) - 1;
    if (desta >= fases.size()) return;
    auto [b, c] = fases[desta];
    c->SetChecked(true);
    c->setEnabled(false);
    b->setEnabled(false);
}
