/*
 * Lets the closed-lot page work by period or by an explicit list of lots, and hands the chosen lot
 * codes to the reports. CriaSelecaoLotesFechados builds the controls, and rgFormaSelecaoClick
 * switches between the two modes. The list itself lives in a work table; the list view is only a
 * copy that CarregaListaLotes refreshes. The window property grupoLotesDeclarado guards the table:
 * until it is set, the functions that take the window do not touch the table and treat the list as
 * empty.
 */
#include "reports/centre/SelecaoLotesFechados.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// The name is spliced into SQL text, so it first passes through ExigeIdentificadorSQL.
QString grupo() { return ExigeIdentificadorSQL(RetornaTabelaTemp(QStringLiteral("GrupoLotes"))); }

// The group is declared (and emptied) when the window first switches to the list; before that it has no rows.
bool declarado(const TfmrRelManejo& j) { return j.property("grupoLotesDeclarado").toBool(); }

// Column positions matter to the callers: 0 is the code, 1 the lot name and 2 the order.
QSqlQuery linhas(TvdConnection& c) {
    return c.Executa(QStringLiteral("SELECT cdLote, Lote, Ordem FROM ") + grupo() + QStringLiteral(" WHERE ") + FiltroEmpresa() +
                     QStringLiteral(" ORDER BY Ordem"));
}

}  // namespace

QStringList ItensGrupoLotes(TvdConnection& c) {
    QStringList r;
    for (QSqlQuery q = linhas(c); q.next();) r << q.value(2).toString() + QStringLiteral(":  ") + q.value(1).toString().trimmed();
    return r;
}

QStringList CodigosGrupoLotes(TvdConnection& c) {
    QStringList r;
    // Going through a number leaves plain digits, which can be joined into a comma-separated list
    // without quotes.
    for (QSqlQuery q = linhas(c); q.next();) r << QString::number(q.value(0).toLongLong());
    return r;
}

void LimpaGrupoLotes(TvdConnection& c) { c.ExecutaComando(QStringLiteral("DELETE FROM ") + grupo() + QStringLiteral(" WHERE ") + FiltroEmpresa()); }

namespace {

QWidget* pagina(TfmrRelManejo& j) { return j.findChild<QWidget*>(QStringLiteral("tabDesempLotesFechados")); }
// Searches only inside the closed-lot page, so an equal object name on another page is not picked
// up; null when the page or the control is missing.
template <class T>
T* achado(TfmrRelManejo& j, const char* nome) {
    QWidget* p = pagina(j);
    return p ? p->findChild<T*>(QLatin1String(nome)) : nullptr;
}

QLabel* link(QWidget* pai, const char* nome, const QString& texto, QPushButton* destino) {
    // A rich-text label would print the & of the caption, so it is dropped, and the rest is
    // escaped before it goes into the markup.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + QString(texto).remove(QLatin1Char('&')).toHtmlEscaped() + QStringLiteral("</a>"), pai);
    l->setObjectName(QLatin1String(nome));
    QObject::connect(l, &QLabel::linkActivated, destino, &QPushButton::click);
    return l;
}

void abreSeletor(TfmrRelManejo& j) {
    QString nome = QStringLiteral("fmrRelSelecionaLotes");
    if (!FormularioDisponivel(nome)) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TvdEventosFormulario eventos;
    eventos.vdOnAfterCreateForm = [&j](QObject*, QWidget* form) {
        // the picker offers the lots of the phase pressed
        if (form) form->setProperty("cdFase", j.CodigoFase());
    };
    // The picker's choice is read back from the work table, so only a close with mrOk needs a
    // reload.
    eventos.vdOnAfterCloseForm = [&j](QObject*, QWidget*, int resultado) {
        if (resultado == mrOk) CarregaListaLotes(j);
    };
    AbreFormulario(&j, nome, eventos);
}

}  // namespace

void CriaSelecaoLotesFechados(TfmrRelManejo& j) {
    QWidget* p = pagina(j);
    // A second call finds the radio group and leaves, so the controls are not created twice.
    if (!p || achado<TvdRadioGroup>(j, "rgFormaSelecao")) return;
    auto* r = new TvdRadioGroup(p);
    r->setObjectName(QStringLiteral("rgFormaSelecao"));
    r->SetCaption(Traduz(QStringLiteral(" &Você deseja visualizar o desempenho dos lotes que estão")));
    r->SetItems({Traduz(QStringLiteral("Dentro do período")), Traduz(QStringLiteral("Em uma lista de lotes"))});
    r->SetItemIndex(0);
    r->setMinimumHeight(62);
    if (auto* l = qobject_cast<QBoxLayout*>(p->layout())) l->insertWidget(0, r);
    auto* g = new QGroupBox(p);
    g->setObjectName(QStringLiteral("gbListaLotes"));
    auto* lg = new QVBoxLayout(g);
    auto* bt = new QPushButton(g);
    bt->setObjectName(QStringLiteral("btGrupoLotes"));
    // The buttons stay hidden and carry the actions; the links merely click them. They are created
    // before the links, which need them as targets.
    bt->hide();
    auto* btLimpar = new QPushButton(g);
    btLimpar->setObjectName(QStringLiteral("btLimparLotes"));
    btLimpar->hide();
    auto* links = new QWidget(g);
    auto* ll = new QHBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(link(links, "lbSelecionarLotes", Traduz(QStringLiteral("&Clique aqui para selecionar os lotes")), bt));
    ll->addWidget(link(links, "lbLimparLotes", Traduz(QStringLiteral("Limpar")), btLimpar));
    ll->addStretch();
    lg->addWidget(links);
    auto* lista = new QListWidget(g);
    lista->setObjectName(QStringLiteral("ListaLotes"));
    lg->addWidget(lista);
    g->hide();
    if (p->layout()) p->layout()->addWidget(g);
    QObject::connect(bt, &QPushButton::clicked, &j, [&j] { abreSeletor(j); });
    QObject::connect(btLimpar, &QPushButton::clicked, &j, [&j, lista] {
        lista->clear();
        // The view is emptied in any case, but the table only once it has been declared in this
        // window.
        if (declarado(j)) LimpaGrupoLotes(j.Base().Conexao());
    });
    // Connected after SetItemIndex(0) above, so setting the initial choice does not run the
    // switch.
    QObject::connect(r, &TvdRadioGroup::Alterado, &j, [&j] { rgFormaSelecaoClick(j); });
}

void rgFormaSelecaoClick(TfmrRelManejo& j) {
    const bool lista = SelecionaLotesPorLista(j);
    if (QWidget* periodo = achado<QWidget>(j, "pnPeriodotabDesempLotesFechados")) {
        periodo->setVisible(!lista);
        // the dates are required only by period: their captions in bold
        for (QLabel* lb : periodo->findChildren<QLabel*>()) {
            QFont f = lb->font();
            f.setBold(!lista);
            lb->setFont(f);
        }
    }
    if (QWidget* g = achado<QWidget>(j, "gbListaLotes")) g->setVisible(lista);
    if (!lista) return;
    TmrSQLCartaoLote::DeclaraGrupoLotes();
    // Must be set before CarregaListaLotes, which otherwise skips the table and leaves the view
    // empty.
    j.setProperty("grupoLotesDeclarado", true);
    CarregaListaLotes(j);
}

bool SelecionaLotesPorLista(const TfmrRelManejo& j) {
    const auto* p = j.findChild<QWidget*>(QStringLiteral("tabDesempLotesFechados"));
    const auto* r = p ? p->findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao")) : nullptr;
    return r && r->ItemIndex() == 1;
}

void CarregaListaLotes(TfmrRelManejo& j) {
    auto* lista = achado<QListWidget>(j, "ListaLotes");
    if (!lista) return;
    lista->clear();
    if (declarado(j)) lista->addItems(ItensGrupoLotes(j.Base().Conexao()));
}

QString RetornaLotesSelecionados(TfmrRelManejo& j) {
    if (!SelecionaLotesPorLista(j)) return {};
    // A group not declared yet counts as empty and gets the same message. The exception then
    // leaves the caller, so no report runs with an empty lot filter.
    const QStringList codigos = declarado(j) ? CodigosGrupoLotes(j.Base().Conexao()) : QStringList();
    if (codigos.isEmpty()) {
        MensagemErro(QStringLiteral("A lista deve conter ao menos um %p"), {Traduz(QStringLiteral("Lote"))});
        throw EAbortSilencioso();
    }
    return codigos.join(QLatin1Char(','));
}

void RetornaListaLotesGrupo(TfmrRelManejo& j, QString& lista) {
    if (!declarado(j)) return;
    // The comma goes in only when the list already has text: "7" with the codes 12 and 15 becomes
    // "7,12,15", and an empty list becomes "12,15".
    for (const QString& c : CodigosGrupoLotes(j.Base().Conexao())) lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + c;
}
