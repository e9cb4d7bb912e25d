/*
 * Shows the agenda as three tab buttons whose tags (0, 1, 2) decide what AtualizaDados puts on
 * screen: the appointments grid, or one shared schedule editor for either fixed reminder. The
 * editor holds a single reminder at a time, identified by m_fixo, so its content has to be written
 * back before another one is loaded. AtualizaDados does this on a tab change and FormClose when
 * the screen goes away.
 */
#include "registrations/TfmrAgenda.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/ControlesAgendamento.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QTabWidget>
#include <QTableView>

namespace {
// Tests just the _UP picture; when it is missing the button is left as it was.
void bitmaps(TvdBitBtn* b, const QString& nome) {
    if (!ImagemRecurso(nome + QStringLiteral("_UP")).isNull())
        CarregaBitmapsBotao(b, nome + QStringLiteral("_UP"), nome + QStringLiteral("_OVER"), nome + QStringLiteral("_DOWN"));
}
// Takes the text by value, so the caption of the button itself keeps its shortcut mark.
QString semAtalho(QString t) { return t.remove(QLatin1Char('&')); }
}  // namespace

TfmrAgenda::TfmrAgenda(QWidget* parent) : TfvdFormCadGridListBase2002(parent) {
    setObjectName(QStringLiteral("fmrAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    resize(720, 480);
    btCompromissos = Botao1;
    btCompromissos->setObjectName(QStringLiteral("btCompromissos"));
    btCompromissos->setText(QStringLiteral("Agendar compromissos"));
    btCompromissos->SetTag(0);
    btCompromissos->resize(160, 34);
    tabFixo = new QWidget;
    tabFixo->setObjectName(QStringLiteral("tabFixo"));
    vdPageControl1->addTab(tabFixo, QStringLiteral("tabFixo"));
    auto cria = [&](const char* nome, const char* texto, int tag) {
        auto* b = new TvdBitBtn(pnBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        b->SetTag(tag);
        b->resize(160, 34);
        // Both fixed reminders point to the same page; the tag alone tells them apart.
        b->vdTabSheet = tabFixo;
        return b;
    };
    btCopiaSeguranca = cria("btCopiaSeguranca", "Agendar cópias de segurança", 1);
    btTarefas = cria("btTarefas", "Agendar visualiz. de tarefas", 2);
    bitmaps(btCompromissos, QStringLiteral("COMPROMISSOS"));
    bitmaps(btCopiaSeguranca, QStringLiteral("COPIA_SEGURANCA"));
    bitmaps(btTarefas, QStringLiteral("AGENDA_TAREFAS"));
    AgendaFixa = new TControlesAgendamento(tabFixo, false);
    AgendaFixa->gbAgendar->move(40, 30);
    AgendaFixa->gbAtencao->move(40, 150);
}

void TfmrAgenda::FormCreate() {
    TfvdFormCadGridListBase2002::FormCreate();
    SemFiltro();
}

void TfmrAgenda::FormShow() {
    TfvdFormCadGridListBase2002::FormShow();
    SemFiltro();
    // Below the page's title, which the page control would otherwise cover.
    vdPageControl1->move(vdPageControl1->x(), qMax(vdPageControl1->y(), lbTitulo->geometry().bottom() + 4));
}

// The global function of the same name does the writing, hence the leading "::". Nothing is
// written on the appointments tab, without a connection, or when the reminder had no row at load
// time.
void TfmrAgenda::GravaAgendamentoFixo() {
    if (!m_fixo) return;
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (c && m_fixoExiste) ::GravaAgendamentoFixo(*c, m_fixo, AgendaFixa->Agendamento());
}

void TfmrAgenda::AtualizaDados() {
    // Must come first: m_fixo and AgendaFixa still describe the tab being left, and both are
    // overwritten further down. Clearing m_fixo also keeps a later call from saving that reminder
    // again.
    if (m_fixo) {
        GravaAgendamentoFixo();
        m_fixo = 0;
    }
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    const int tag = b ? b->Tag() : 0;
    // Tags 1 and 2 get an empty form name, since their schedule is edited in place.
    SetFormularioCadastro(tag == 0 ? QStringLiteral("fmrCadCompromissoIAE") : QString());
    TfvdFormCadGridListBase2002::AtualizaDados();
    // Filtro1 stays hidden on each tab, as the second condition excludes it even for tag 0.
    for (QAction* a : {Incluir1, Editar1, Excluir1, Localizar1, Filtro1}) a->setVisible(tag == 0 && a != Filtro1);
    spFiltro->hide();
    spLocalizar->setVisible(tag == 0);
    SetTituloTela(semAtalho(b ? b->text() : btCompromissos->text()));
    lbTitulo->setText(Traduz(semAtalho(b ? b->text() : btCompromissos->text())).toUpper());
    lbTitulo->adjustSize();
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelCompromissosAgenda"));
    spVisualizar->setToolTip(Traduz(QStringLiteral("Pressione este botão para visualizar seus compromissos")));
    spVisualizar->show();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (tag == 0) {
        spVisualizar->move(spLocalizar->x() + spLocalizar->width() + 4, spLocalizar->y());
        if (!c) return;
        qyDados->SetConnection(c);
        qyDados->Close();
        mrSQLFirebird.RetornaAgendaGranja(*qyDados);
        AbreDados();
        MostraColunas({{QStringLiteral("Compromisso"), Traduz(QStringLiteral("Compromisso")), 320},
                       {QStringLiteral("Opcao"), Traduz(QStringLiteral("Agendamento")), 260}});
        if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
        return;
    }
    // From here on a fixed reminder is shown; m_fixo is its key and marks the editor as holding
    // something to save.
    m_fixo = tag == 1 ? CompromissoFixo::CopiaSeguranca : CompromissoFixo::TarefasGranja;
    const QString texto = Traduz(tag == 1 ? QStringLiteral("Fazer cópia de segurança") : QStringLiteral("Visualizar as tarefas da granja"));
    AgendaFixa->gbAgendar->setTitle(QStringLiteral(" ") + semAtalho(texto) + QStringLiteral(" "));
    AgendaFixa->Limpa();
    const std::optional<TAgendamento> a = c ? LeAgendamentoFixo(*c, m_fixo) : std::nullopt;
    // Remembered for the save. Without a row, or without a connection, the editor shows a weekly
    // default that GravaAgendamentoFixo will not write.
    m_fixoExiste = a.has_value();
    AgendaFixa->Mostra(a.value_or(TAgendamento{TTipoAgendamento::DiaDaSemana, {}, 0, 0}));
}

void TfmrAgenda::FormClose() {
    // Saved before the base class closes the form; m_fixo is then zeroed so the same schedule is
    // not written twice.
    GravaAgendamentoFixo();
    m_fixo = 0;
    TfvdFormCadGridListBase2002::FormClose();
}
