/*
 * Walks a window's child widgets and actions and replaces their visible texts through oTraducao. A
 * widget's id is its owner's object name, an underscore and its own object name, and a hint adds
 * "_HINT"; texts without a widget of their own pass an empty id. TraduzFormulario is the entry
 * that checks whether translation is on, while the other functions translate whenever the
 * controller exists.
 */
#include "core/widgets/TraducaoComponentes.h"

#include "core/text/ControleTraducao.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace {

QString traduz(const QString& texto, const QString& id) {
    // Blank texts come back untouched, so they never reach the controller.
    if (!oTraducao || texto.trimmed().isEmpty()) return texto;
    return oTraducao->Executar(texto, id);
}

QString nomeDono(const QObject* dono) { return dono ? dono->objectName() : QString(); }

void traduzDica(QWidget* controle, QWidget* dono) {
    if (!controle->toolTip().isEmpty())
        controle->setToolTip(traduz(controle->toolTip(), RetornaIdHint(controle, dono)));
}

void traduzAcao(QAction* acao, QWidget* dono) {
    if (acao->isSeparator()) return;
    acao->setText(traduz(acao->text(), RetornaIdComponente(acao, dono)).trimmed());
    // Qt gives an action without its own tool tip its text as tool tip: leave that alone.
    const QString dica = acao->toolTip();
    // Read after the caption was set: a caption "&Abrir" is compared as "Abrir", the form a tool
    // tip derived from it has.
    QString semAtalho = acao->text();
    semAtalho.remove(QLatin1Char('&'));
    if (!dica.isEmpty() && dica != semAtalho) acao->setToolTip(traduz(dica, RetornaIdHint(acao, dono)));
}

}  // namespace

QString RetornaIdComponente(const QObject* controle, const QObject* dono) {
    return QStringLiteral("%1_%2").arg(nomeDono(dono), controle ? controle->objectName() : QString());
}

QString RetornaIdHint(const QObject* controle, const QObject* dono) {
    return QStringLiteral("%1_HINT").arg(RetornaIdComponente(controle, dono));
}

void TraduzItens(QStringList& itens) {
    for (QString& item : itens)
        if (!item.trimmed().isEmpty()) item = traduz(item, {});
}

void TraduzListaComRotulo(QStringList& linhas) {
    for (QString& linha : linhas) {
        // In "NOME;&Nome;10" the label is "&Nome"; if its translation is "&Name", the line becomes
        // "NOME;Name;10".
        const QString rotulo = linha.section(QLatin1Char(';'), 1, 1);
        if (rotulo.trimmed().isEmpty()) continue;
        QString traducao = traduz(rotulo, {});
        const int e = traducao.indexOf(QLatin1Char('&'));
        if (e >= 0) traducao.remove(e, 1);
        // The first ";" is the one before the label, so the match falls there and a field name
        // with the same text is left alone.
        const int pos = linha.indexOf(QLatin1Char(';') + rotulo);
        if (pos >= 0) linha.replace(pos, rotulo.size() + 1, QLatin1Char(';') + traducao);
    }
}

void TraduzControle(QWidget* controle, QWidget* dono) {
    const QString id = RetornaIdComponente(controle, dono);
    if (auto* l = qobject_cast<QLabel*>(controle)) {
        l->setText(traduz(l->text(), id).trimmed());
    } else if (auto* b = qobject_cast<QAbstractButton*>(controle)) {
        b->setText(traduz(b->text(), id).trimmed());
    } else if (auto* g = qobject_cast<QGroupBox*>(controle)) {
        g->setTitle(traduz(g->title(), id).trimmed());
    } else if (auto* c = qobject_cast<QComboBox*>(controle)) {
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemText(i).trimmed().isEmpty()) c->setItemText(i, traduz(c->itemText(i), {}));
    } else if (auto* t = qobject_cast<QTabWidget*>(controle)) {
        // A tab's id comes from its page widget, not from the tab widget.
        for (int i = 0; i < t->count(); ++i)
            t->setTabText(i, traduz(t->tabText(i), RetornaIdComponente(t->widget(i), dono)).trimmed());
    }
    traduzDica(controle, dono);
}

void TraduzComponentes(QWidget* dono) {
    if (!dono) return;
    // The search is recursive, so nested widgets also get ids built on this window's name.
    const QList<QWidget*> filhos = dono->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        // Another window inside this one translates itself when it is shown.
        if (w->isWindow() && !w->inherits("QMenu")) continue;
        TraduzControle(w, dono);
    }
    const QList<QAction*> acoes = dono->findChildren<QAction*>();
    for (QAction* a : acoes) traduzAcao(a, dono);
}

void TraduzFormulario(QWidget* formulario) {
    if (!formulario || !oTraducao || !oTraducao->MultiLinguagem()) return;
    if (!formulario->windowTitle().isEmpty())
        formulario->setWindowTitle(traduz(formulario->windowTitle(), {}).trimmed());
    TraduzComponentes(formulario);
}
