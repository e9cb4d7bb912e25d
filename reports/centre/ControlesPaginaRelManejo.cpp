/*
 * Builds the filter controls that launchers place on a report's page. A builder first looks for a
 * control of the same type and object name anywhere below the parent, and creates, names and
 * places one when none is found. Names must therefore be unique within a page. The look-ups build
 * on one another: the breed search is a general search row plus a configuration step run at
 * creation.
 */
#include "reports/centre/ControlesPaginaRelManejo.h"

#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace PaginaRelManejo {

// A parent without a layout leaves the widget as it is, neither placed nor deleted.
void poe(QWidget* pai, QWidget* w) {
    if (pai && pai->layout()) pai->layout()->addWidget(w);
}

QWidget* linha(QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    poe(pai, w);
    return w;
}

TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, int indice) {
    // An existing group comes back untouched: the title, items and index passed now are ignored,
    // so the user's choice survives a second call.
    if (auto* r = achado<TvdRadioGroup>(pai, nome)) return r;
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetItemIndex(indice);
    // Room for the title plus 20 pixels an item: three items give 82.
    r->setMinimumHeight(22 + 20 * int(itens.size()));
    poe(pai, r);
    return r;
}

void periodo(QWidget* pai, const char* nomeCaixa, const QString& titulo, const char* nomeI, const char* nomeF) {
    // Both dates are made together, so finding the first is enough to know the box exists.
    if (achado<TvdDate>(pai, nomeI)) return;
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nomeCaixa));
    new QVBoxLayout(g);
    poe(pai, g);
    QWidget* l = linha(g);
    for (const char* nome : {nomeI, nomeF}) {
        auto* e = new TvdDate(l);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(110);
        l->layout()->addWidget(e);
        // This compares pointers, not text; it works because the loop runs over the very two
        // pointers passed in.
        if (nome == nomeI) l->layout()->addWidget(new QLabel(Traduz(QStringLiteral("até")), l));
    }
    // The cast holds because linha gives its row a QHBoxLayout.
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

TvdSearch* pesquisa(QWidget* pai, const char* nome, const QString& legenda, const std::function<void(TvdSearch*)>& configura) {
    if (auto* s = achado<TvdSearch>(pai, nome)) return s;
    QWidget* l = linha(pai);
    auto* lb = new QLabel(legenda, l);
    lb->setObjectName(QLatin1String("lb") + QLatin1String(nome));
    l->layout()->addWidget(lb);
    auto* s = new TvdSearch(l);
    s->setObjectName(QLatin1String(nome));
    s->setMaximumWidth(260);
    l->layout()->addWidget(s);
    lb->setBuddy(s);
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
    if (configura) configura(s);
    return s;
}

void configuraRaca(TvdSearch* s, const QStringList& racas) {
    TPresetPesquisa p;
    ConfiguraPesquisaRaca(p, racas.join(QLatin1Char('\n')));
    p.vdSearchFormCaption = Traduz(QStringLiteral("Raças"));
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
    AplicaPresetPesquisa(s, p);
    // Set after the preset is applied, so the breed query passed in stands whatever the preset put
    // there.
    s->Config.vdSQL = racas;
}

TvdSearch* pesquisaRaca(QWidget* pai, const char* nome, const QString& legenda) {
    return pesquisa(pai, nome, legenda, [](TvdSearch* s) {
        QStringList racas;
        mrSQLFirebird.RetornaRacas(racas, QStringLiteral("cdRaca"));
        configuraRaca(s, racas);
    });
}

void configuraComprador(TvdSearch* s) {
    TPresetPesquisa p;
    ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("S"));
    AplicaPresetPesquisa(s, p);
    // The entity query replaces the preset's text, so this too has to follow AplicaPresetPesquisa.
    s->Config.vdSQL.clear();
    mrSQLFirebird.RetornaEntidades(s->Config.vdSQL, false, false, false);
}

}  // namespace PaginaRelManejo
