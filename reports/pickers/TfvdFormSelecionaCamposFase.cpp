/*
 * Splits the picker into one tab per group of fields and works on the selection of one phase,
 * Fase. The tab's data gives the group, and the SelecaoCamposFase functions read and write that
 * group's rows through the catalogue in m_catalogo. Each send or return ends in AtualizaListas,
 * which counts the whole phase, reloads the current tab and then applies the limit. FormShow must
 * therefore set the phase, the catalogue and the tabs before the base class loads the lists.
 */
#include "reports/pickers/TfvdFormSelecionaCamposFase.h"

#include "core/text/Traduz.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>

namespace S = SelecaoCamposFase;

namespace {
constexpr quint32 kCorAbas = 3618615;     // red 55, green 55, blue 55
constexpr quint32 kCorLimite = 5531122;   // red 242, green 101, blue 84
constexpr int kAlturaAviso = 20;
constexpr int kAlturaAbas = 24;

void pinta(QWidget* w, quint32 cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, CorTColor(cor));
    p.setColor(QPalette::ButtonText, CorTColor(cor));
    w->setPalette(p);
}
}  // namespace

TfvdFormSelecionaCamposFase::TfvdFormSelecionaCamposFase(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    QWidget* p = vdPanel1;
    lbAviso = new QLabel(p);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    PageControl1 = new QTabBar(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setExpanding(false);
    QFont fonte = PageControl1->font();
    fonte.setPointSize(7);
    PageControl1->setFont(fonte);
    pinta(PageControl1, kCorAbas);
    connect(PageControl1, &QTabBar::currentChanged, this, [this] {
        if (PageControl1->signalsBlocked()) return;
        // Changing tab reloads both lists for the new group.
        Executa([this] { AtualizaListas(); });
    });
    lbTotalGeral = new QLabel(p);
    lbTotalGeral->setObjectName(QStringLiteral("lbTotalGeral"));
    // the rows are ordered by group and code: nothing to move
    btcima->hide();
    btBaixo->hide();
    // Replaces the base handler, because here a return must also refresh the phase total and the
    // limit, which AtualizaListas does. The list's double click goes through this button and so
    // gets the same work.
    btVoltar->OnClick = [this] {
        Executa([this] {
            QListWidgetItem* item = Lista->currentItem();
            if (Lista->count() == 0 || !item) return;
            RetiraSelecionado(item->data(Qt::UserRole).toLongLong());
            AtualizaListas();
        });
    };
    btVoltarTodos->OnClick = [this] { Executa([this] { RetornaTodos(); }); };
    // As the grid already has a column, the base FormCreate does not add its default one.
    Grid1->AddColumn(QStringLiteral("descricao"), Traduz(QStringLiteral("Índice")), 230);
    // Only the text shown is translated; Query keeps the stored description.
    Grid1->OnGetText = [](const QString& campo, int, QString& texto) {
        if (campo.compare(QLatin1String("descricao"), Qt::CaseInsensitive) == 0) texto = Traduz(texto.trimmed());
    };
    resize(640, 520);
    int y = AlturaFaixa + 6;
    lbAviso->setGeometry(10, y, 600, kAlturaAviso);
    y += kAlturaAviso + 2;
    PageControl1->setGeometry(10, y, width() - 40, kAlturaAbas);
    y += kAlturaAbas + 2;
    // Leaves 50 pixels at the bottom, as the base class does, and 20 for the phase total under the
    // list.
    const int altura = height() - y - 50 - 20;
    PosicionaListas(y, altura);
    lbTotalGeral->setGeometry(Lista->x(), y + altura, Lista->width(), 18);
}

void TfvdFormSelecionaCamposFase::FormShow() {
    const QVariant fase = property("cdFase");
    // A valid "cdFase" property set on the dialog takes precedence over the value already in Fase.
    if (fase.isValid()) Fase = fase.toInt();
    Executa([this] {
        m_catalogo = Catalogo();
        MontaAbas();
    });
    TfvdFormSeleciona::FormShow();
}

int TfvdFormSelecionaCamposFase::GrupoAtual() const {
    const int i = PageControl1->currentIndex();
    // The answer is the group's own number stored in the tab, not the tab's position; -1 means
    // there are no tabs.
    return i < 0 ? -1 : PageControl1->tabData(i).toInt();
}

void TfvdFormSelecionaCamposFase::MontaAbas() {
    {
        // Removing and adding tabs changes the current one, and each change would reload the
        // lists. With the signals blocked they are loaded once, after the block ends.
        const QSignalBlocker bloqueio(PageControl1);
        while (PageControl1->count() > 0) PageControl1->removeTab(0);
        for (const S::TGrupoCampos& g : S::Grupos(qyAux, m_catalogo)) {
            QString legenda = Traduz(g.grupo);
            // QTabBar would take an ampersand as the mark of a shortcut key and not show it.
            legenda.remove(QLatin1Char('&'));
            const int i = PageControl1->addTab(legenda + u' ');
            PageControl1->setTabData(i, g.ordemGrupo);
        }
        if (PageControl1->count() > 0) PageControl1->setCurrentIndex(0);
    }
    AtualizaListas();
}

QString TfvdFormSelecionaCamposFase::TextoTotal(int n) const { return Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(n); }

void TfvdFormSelecionaCamposFase::AtualizaListas() {
    if (m_catalogo.origem.isEmpty()) return;
    TCursorEspera cursor;
    // Counted over all groups of the phase, while the subtotal below covers just the current tab.
    // aplicaLimite and the sends rely on this number, so it is renewed before them.
    m_totalFase = S::ContaSelecionados(qyAux, m_catalogo, Fase);
    lbTotalGeral->setText(Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(m_totalFase));
    const int grupo = GrupoAtual();
    // Without a tab both queries are closed, which empties the list and brings both counts to 0.
    if (grupo < 0) {
        Query.Close();
        Query2.Close();
    } else {
        S::AbreDisponiveis(Query, m_catalogo, Fase, grupo);
        S::AbreSelecionados(Query2, m_catalogo, Fase, grupo);
    }
    lbTotalDisponivel->setText(TextoTotal(Query.Active() ? Query.RecordCount() : 0));
    lbTotalSel->setText(Traduz(QStringLiteral("Subtotal")) + QStringLiteral(": ") + QString::number(Query2.Active() ? Query2.RecordCount() : 0));
    preencheLista();
    if (Query.Active() && !Query.IsEmpty()) Grid1->selectRow(0);
    aplicaLimite();
}

void TfvdFormSelecionaCamposFase::aplicaLimite() {
    if (Limite() <= 0) return;
    // The limit covers the phase, not the tab. With a limit of 20, a total of 20 hides both send
    // buttons and a return to 19 shows them again.
    const bool cheio = m_totalFase >= Limite();
    for (TvdBitBtn* b : {btEnviar, btEnviarTodos}) {
        b->setVisible(!cheio);
        b->setEnabled(!cheio);
    }
    pinta(lbTotalGeral, cheio ? kCorLimite : 0);
}

void TfvdFormSelecionaCamposFase::preencheLista() {
    Lista->clear();
    if (Query2.Active())
        for (Query2.First(); !Query2.Eof(); Query2.Next()) {
            auto* i = new QListWidgetItem(QIcon(ImagemRecurso(QStringLiteral("TVDCHECKBOXCHECKEDENABLED"))),
                                          Traduz(Query2.FieldByName(QStringLiteral("descricao")).AsString().trimmed()), Lista);
            // This code, not the translated caption, is what RetiraSelecionado gets when the row
            // is returned.
            i->setData(Qt::UserRole, Query2.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        }
    if (Lista->count() > 0) Lista->setCurrentRow(0);
}

void TfvdFormSelecionaCamposFase::EnviaSelecionado() {
    if (LinhaAtual() < 0) return;
    // the limit holds whatever way the send is asked for
    if (Limite() > 0 && m_totalFase >= Limite()) return;
    // The code is read from the row on which LinhaAtual has just placed Query.
    S::Envia(qyAux, m_catalogo, Fase, Query.FieldByName(QStringLiteral("cdCampo")).AsInteger());
    AtualizaListas();
}

void TfvdFormSelecionaCamposFase::RetiraSelecionado(qint64 codigo) { S::Retira(qyAux, m_catalogo, Fase, codigo); }

void TfvdFormSelecionaCamposFase::btEnviarTodosClick() {
    Executa([this] {
        const int grupo = GrupoAtual();
        if (grupo < 0) return;
        // with a limit, a tab goes over only when all of it fits
        if (Limite() > 0 && S::ContaDisponiveis(qyAux, m_catalogo, Fase, grupo) + m_totalFase > Limite()) return;
        S::EnviaTodos(qyAux, m_catalogo, Fase, grupo);
        AtualizaListas();
    });
}

void TfvdFormSelecionaCamposFase::RetornaTodos() {
    const int grupo = GrupoAtual();
    if (grupo < 0) return;
    // Returns only the current tab's fields; those chosen in other groups stay.
    S::RetiraTodos(qyAux, m_catalogo, Fase, grupo);
    AtualizaListas();
}
