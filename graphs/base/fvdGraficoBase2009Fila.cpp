// The print queue of the analysis centre: adding frozen graphs, printing them in one
// document and the preview's delete and move commands.
#include "graphs/base/fvdGraficoBase2009.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "graphs/base/ConfiguraGrafico.h"
#include "graphs/base/DialogosGrafico.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioButton.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <exception>

namespace {

// Days counted from 30 December 1899, the day zero of Delphi's TDateTime, so 1 January 1900 gives
// 2. An invalid date gives 0.
double diasDe(const QDate& d) { return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0; }

}  // namespace

void TfvdGraficoBase2009::btAddGraficoClick(QToolButton* botao) {
    // The size test comes before the dialogue opens, so a full queue costs the user no choices.
    // LimiteFilaImpressao is the largest size allowed: the add is refused once the queue has
    // reached it.
    if (FilaImpressao.size() >= size_t(LimiteFilaImpressao)) {
        MensagemAtencao(QStringLiteral("O limite máximo de gráficos na fila de impressão foi atingido.\n\n"
                                       "Para adicionar um novo gráfico, imprima os gráficos da fila e em seguida esvazie a fila de impressão."));
        return;
    }
    const bool periodo = botao->property("Tag").toInt() == 1;
    const TObjetoGrafico* origem = periodo ? m_graficoPeriodo.get() : m_graficoAgrupado.get();
    if (!origem) return;
    const QChar tipo = periodo ? m_tipoSeriePeriodo : m_tipoSerieAgrupado;

    TfvdConfigTamanhoGraf dialogo(this);
    if (tipo == u'T' || tipo == u'R') {
        // a table prints at its own width: the normal size only
        dialogo.rbTamNormal->setChecked(true);
        dialogo.rbTamPequeno->hide();
        dialogo.setFixedSize(dialogo.width(), dialogo.height() - 15);
        for (QWidget* b : {static_cast<QWidget*>(dialogo.btAddGrafPeriodo), static_cast<QWidget*>(dialogo.btFechar)})
            b->move(b->x(), b->y() - 15);
    } else if (!periodo && tipo == u'P') {
        dialogo.rbTamPequeno->setText(Traduz(QStringLiteral("Tamanho Ajustado")));
    }
    // at the button's left edge, just below it; above it when it would leave the work area
    const QPoint abaixo = botao->mapToGlobal(QPoint(0, botao->height() + 1));
    const QScreen* tela = botao->screen() ? botao->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    int y = abaixo.y();
    // With a work area ending at 1039, a button bottom at 1000 and a dialogue 200 high, 1200
    // passes the edge, so the dialogue's top goes 200 above the button's top.
    if (area.isValid() && y + dialogo.height() > area.bottom()) y = botao->mapToGlobal(QPoint(0, 0)).y() - dialogo.height();
    dialogo.move(abaixo.x(), y);
    if (dialogo.exec() != QDialog::Accepted) return;

    m_painelAviso = periodo ? pnPainelGrafPeriodo : pnPainelGrafAgrupado;
    MostraAvisoFila();
    auto g = std::make_unique<TObjetoGrafico>();
    // The queue owns a separate object filled from the one on screen. TipoSerie is written after
    // Copia so that the type chosen in the window wins over whatever came from the source.
    g->Copia(*origem);
    g->TipoSerie = tipo;
    const TvdQuery* consulta = periodo ? qyGrafPeriodo : qyGrafAgrupado;
    if (consulta && consulta->Active()) g->GravaRecordset(*consulta);
    g->DataInicial = diasDe(m_dataInicial);
    g->DataFinal = diasDe(m_dataFinal);
    if (m_objetoTela) g->Filtros = m_objetoTela->Filtros;
    // Two small graphs take the height of one normal graph, 44 + 44 = 88. A table ends up with 88
    // because its small option was hidden and the normal one checked above.
    g->AlturaImpressao = dialogo.rbTamNormal->isChecked() ? 88 : 44;
    FilaImpressao.push_back(std::move(g));
    // the notice goes by itself; the window stays usable meanwhile
    QTimer::singleShot(1000, pnAvisoAddGrafico, &QWidget::hide);
    AtualizaTextoFila();
}

void TfvdGraficoBase2009::ExecutaRelatorio() {
    Base().ExecutaRelatorio();  // a printer, or a PDF file when none is installed
    if (FilaImpressao.empty()) {
        MensagemAtencao(QStringLiteral("Não foi selecionado nenhum gráfico para a impressão."));
        return;
    }
    m_filaImpressa.clear();
    // These are borrowed pointers: FilaImpressao stays the owner, so it must not lose an element
    // before finalizaFila or Volta empties this list.
    for (auto& g : FilaImpressao) m_filaImpressa.push_back(g.get());
    // Runs on each way out from here, an exception included. It is declared before Restaura, so it
    // is destroyed after it: the base gets its handler back first, then the report and the
    // borrowed list go.
    struct Volta {
        TfvdGraficoBase2009& j;
        ~Volta() {
            j.m_destino = kDestinoTela;
            j.m_relatorioFila.reset();
            j.m_filaImpressa.clear();
            QApplication::restoreOverrideCursor();
        }
    } volta{*this};
    m_destino = Base().Destino;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_relatorioFila = MontaRelatorioFila(m_filaImpressa, &m_secoesImpressas);
    if (Base().TituloRelatorio.isEmpty())
        Base().TituloRelatorio = QStringLiteral("Mirel - ") + (windowTitle().isEmpty() ? QStringLiteral("Gráficos") : windowTitle());
    // the report history files the graphs as their own document kind
    const int tipoAnterior = Base().TipoDocumento;
    Base().TipoDocumento = 2;
    auto historico = Base().AoFinalizar;
    Base().AoFinalizar = [this, historico] {
        // the base finishes also after a failed print: then the queue stays as it was
        if (std::current_exception()) return;
        finalizaFila();
        if (historico) historico();
        else Base().GravaHistorico(NomeHistorico(Base().TituloRelatorio));
    };
    // Puts back the handler and document type that were swapped for this print only; otherwise the
    // next report of the base would run the queue's finish again.
    struct Restaura {
        TRelatorioBase& b;
        std::function<void()> f;
        int tipo;
        ~Restaura() {
            b.AoFinalizar = f;
            b.TipoDocumento = tipo;
        }
    } restaura{Base(), historico, tipoAnterior};
    Base().ImprimeRelatorio(m_relatorioFila);
}

// Rebuilds the queue in the order left by the preview. Moving an owner out leaves a null behind,
// so what is still set afterwards was dropped. With A, B, C queued and a final order of C, A, the
// new queue is C, A, and B is released and then destroyed by the assignment.
void TfvdGraficoBase2009::finalizaFila() {
    const std::vector<TObjetoGrafico*> ordem = OrdemFinalFila(m_filaImpressa);
    std::vector<std::unique_ptr<TObjetoGrafico>> nova;
    for (TObjetoGrafico* g : ordem)
        for (auto& u : FilaImpressao)
            if (u.get() == g) nova.push_back(std::move(u));
    for (auto& u : FilaImpressao)
        if (u) u->Libera();  // deleted in the preview
    FilaImpressao = std::move(nova);
    for (auto& g : FilaImpressao) g->SubRelatorio = nullptr;
    m_filaImpressa.clear();
    AtualizaTextoFila();
}

// The preview lives on the stack and m_preview is valid only during this call. Solta is declared
// after the preview, so it clears the pointer before the window is destroyed.
void TfvdGraficoBase2009::Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) {
    TfvdFormPreview2002 preview(doc, regenera, this);
    preview.AoClicarArea = [this](const TAreaClicavel& a) { comandoPreview(a); };
    m_preview = &preview;
    struct Solta {
        TfvdFormPreview2002*& p;
        ~Solta() { p = nullptr; }
    } solta{m_preview};
    if (MostraPreview) MostraPreview(preview);
    else preview.exec();
}

void TfvdGraficoBase2009::comandoPreview(const TAreaClicavel& area) {
    if (!m_relatorioFila || !m_preview) {
        if (AoClicarArea) AoClicarArea(area);
        return;
    }
    // the picture's name ends with the graph's position in the queue
    qsizetype i = area.componente.size();
    while (i > 0 && area.componente.at(i - 1).isDigit()) --i;
    // A name such as Graf12 yields position 12. A name without final digits leaves an empty text,
    // ok stays false and the click is ignored.
    bool ok = false;
    const int indice = area.componente.mid(i).toInt(&ok);
    if (!ok || !AplicaComandoFila(*m_relatorioFila, m_filaImpressa, area.acao, indice)) return;
    // The command acted on the report and the borrowed list; FilaImpressao changes only in
    // finalizaFila. The document is generated again from that same report, so the open preview
    // shows the result at once.
    TOpcoesGeracao op;
    op.destino = QStringLiteral("Screen");
    op.pretoBranco = Base().PretoBrancoPara(op.destino);
    m_preview->TrocaDocumento(m_relatorioFila->Gera(op));
}
