/*
 * Drives the notes screen, where three buttons share one grid: purchase notes, sale notes and the
 * account lines of notes. The selected button's tag, read through Grupo(), decides the query,
 * columns, title, entry form and listing options. A filter row stored per company and user is read
 * into m_filtro and the base's period. AtualizaDados first copies that period to m_inicio and
 * m_fim, then queries with them and rebuilds the filter caption. FormCreate settles m_financeiro,
 * which the columns and the listing button depend on.
 */
#include "finance/TfmrCentralNotas.h"

#include "finance/TfmrFiltroRelCentralNotas.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/util/FormHelpers.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QHeaderView>
#include <QLayout>

namespace {
// The panel with this text is visible only in group 2, the account lines.
const QString kAviso = QStringLiteral(
    "Nessa opção, você vincula a uma nota itens que NÃO estejam relacionados a:\n- Compra de vacina e medicamento\n- Compra e "
    "venda de animais\n- Compra e venda de ingredientes\n- Compra e venda de ração\n\nPara vincular os itens acima a uma nota, vá "
    "diretamente nas operações de compra e venda dos módulos de \"Manejo\", \"Fábrica de Ração\" e \"Farmácia\".");
}

TfmrCentralNotas::TfmrCentralNotas(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fmrCentralNotas"));
    setWindowTitle(QStringLiteral("Central de Notas"));
    resize(1000, 600);
    pnBotoes->vdAutoSpacing = false;
    pnBotoes->vdSpacing = 4;
    Botao1->setText(QStringLiteral("Notas de compra"));
    // The tags 0, 1 and 2 are the values Grupo() returns, and the rest of the class compares
    // against these numbers. Changing a tag changes which query, columns and entry form a button
    // leads to.
    Botao1->SetTag(0);
    Botao1->resize(130, 36);
    Botao2 = new TvdBitBtn(pnBotoes);
    Botao2->setObjectName(QStringLiteral("Botao2"));
    Botao2->setText(QStringLiteral("Notas de venda"));
    Botao2->SetTag(1);
    Botao2->resize(130, 36);
    // Botao2 and Botao3 point at the same page as Botao1, so a change of group reloads one grid
    // instead of switching pages.
    Botao2->vdTabSheet = Botao1->vdTabSheet;
    Botao3 = new TvdBitBtn(pnBotoes);
    Botao3->setObjectName(QStringLiteral("Botao3"));
    Botao3->setText(QStringLiteral("Vincular itens à nota"));
    Botao3->SetTag(2);
    Botao3->resize(160, 36);
    Botao3->vdTabSheet = Botao1->vdTabSheet;

    // Grade() casts gridDados to TvdDBGrid without a check, which holds only because the grid is
    // exchanged here, in the constructor.
    TvdDBGrid* g = TrocaGradeDados(QStringLiteral("gridDados"));

    pnAviso = new TvdPanel(vdPanel1);
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    pnAviso->BevelOuter = bvNone;
    pnAviso->setGeometry(15, 25, 185, 300);
    auto* importante = new TvdLabel(QStringLiteral("IMPORTANTE"), pnAviso);
    importante->setObjectName(QStringLiteral("lbImportante"));
    QFont f = importante->font();
    f.setBold(true);
    importante->setFont(f);
    importante->setGeometry(4, 0, 170, 18);
    auto* aviso = new TvdLabel(kAviso, pnAviso);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    aviso->setGeometry(4, 22, 176, 270);
    pnAviso->hide();

    // Alterar asks first on a note whose instalments were re-scheduled (after the empty-list check).
    auto editar = spEditar->OnClick;
    // The earlier handler is captured by value and still runs first. The question applies to
    // groups 0 and 1, where the current row is a note; a row of group 2 is an account line. Any
    // answer but yes leaves by exception, so the click does not end as if it had been accepted.
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        if (Grupo() < 2 && NotaReparcelada(*qyDados->Connection(), ChaveLinhaAtual(QStringLiteral("cdNota"))) &&
            MensagemConfirmacao(Traduz(kPerguntaNotaReparcelada)) != mrYes)
            throw EAbortSilencioso();
    };
}

TvdDBGrid* TfmrCentralNotas::Grade() const { return static_cast<TvdDBGrid*>(gridDados); }

// With no button selected the answer is 0, so callers fall back to purchase notes.
int TfmrCentralNotas::Grupo() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    return b ? b->Tag() : 0;
}

void TfmrCentralNotas::FormCreate() {
    TfvdFormCadGrid2ListBase2002::FormCreate();
    CarregaBitmapsBotao(Botao1, QStringLiteral("NOTA_COMPRA_UP"), QStringLiteral("NOTA_COMPRA_OVER"), QStringLiteral("NOTA_COMPRA_DOWN"));
    CarregaBitmapsBotao(Botao2, QStringLiteral("NOTA_VENDA_UP"), QStringLiteral("NOTA_VENDA_OVER"), QStringLiteral("NOTA_VENDA_DOWN"));
    CarregaBitmapsBotao(Botao3, QStringLiteral("DETALHE_NOTA_UP"), QStringLiteral("DETALHE_NOTA_OVER"), QStringLiteral("DETALHE_NOTA_DOWN"));
    // The values and the account lines belong to who may use the finance screen.
    m_financeiro = AcessoPermitido(ChaveAcessoMenu(QStringLiteral("fmrFinanceiro")));
    // Without finance access group 2 cannot be chosen, as its button is hidden; the margin below
    // is then set for the two buttons left.
    Botao3->setVisible(m_financeiro);
    if (!m_financeiro) pnBotoes->vdMargin = 180;
    // The listing opens for the group's kind; from the account lines with the items, by note.
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelCentralNotas"));
    // The group is read when the listing form is created, not when this handler is assigned, so
    // the listing follows the button selected at that moment.
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        auto* l = qobject_cast<TfmrFiltroRelCentralNotas*>(f);
        if (!l) return;
        const int grupo = Grupo();
        // Purchases carry "S" and sales "E". AtualizaDados and PreparaFormCadastro use the same
        // pairing, so the three places must change together. Group 2 passes an empty type.
        l->TipoNota = grupo == 1 ? QStringLiteral("E") : grupo == 0 ? QStringLiteral("S") : QString();
        // An open side of the period leaves the listing's own date as it is.
        if (m_inicio.isValid()) l->daInicial->SetData(m_inicio);
        if (m_fim.isValid()) l->daFinal->SetData(m_fim);
        if (grupo == 2) {
            l->cbMostrarItens->show();
            l->cbMostrarItens->SetChecked(true);
            l->rgOrdenar->SetItemIndex(1);
        }
    };
    spFiltro->SetvdFormName(QStringLiteral("fmrFiltroCentralNotas"));
    PeriodoPadrao();
}

void TfmrCentralNotas::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    // Selected after the base has shown the form, so the screen starts on purchase notes.
    SelecionaBotao(Botao1);
}

// The buttons alone choose the group here, so the base's side tree is hidden instead of filled.
void TfmrCentralNotas::CarregaItens() { ListEsq->hide(); }

// The base sets its default period first; a period held by the stored filter then replaces it.
void TfmrCentralNotas::PeriodoPadrao() {
    TfvdFormCadGrid2ListBase2002::PeriodoPadrao();
    leFiltro();
}

// The saved row sets the note filter and, when it holds a period, the window.
void TfmrCentralNotas::leFiltro() {
    m_filtro = LeFiltroCentralNotas(*qyDados->Connection(), vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    // Empty or non-numeric text converts to 0, which sends the choice on to the stored dates.
    const int dias = m_filtro.dias.toInt();
    // A number of days wins over stored dates and is counted back from today: "30" read on 31
    // March gives 1 March to 31 March. SetPeriodo takes the end date before the start date.
    if (dias > 0) {
        SetDiasFiltro(0);
        SetPeriodo(m_filtro.dias, HojePrograma(), HojePrograma().addDays(-dias));
    } else if (m_filtro.inicio.isValid() || m_filtro.fim.isValid()) {
        SetDiasFiltro(0);
        // One stored date is enough, and the other side is passed as an invalid date. With neither
        // days nor dates, the current period stays untouched.
        SetPeriodo(QString(), m_filtro.fim, m_filtro.inicio);
    }
}

void TfmrCentralNotas::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    if (resultado != mrOk) return;
    repaint();
    SetDiasFiltro(0);
    // The period is emptied before the stored row is read again, because leFiltro changes nothing
    // when the row holds no period and the previous dates would survive.
    SetPeriodo(QString(), {}, {});
    leFiltro();
    AtualizaDados();
}

// m_inicio and m_fim are the copies that the queries and the listing form use, so they must be
// renewed before each query.
void TfmrCentralNotas::GuardaPeriodo() {
    TfvdFormCadGrid2ListBase2002::GuardaPeriodo();
    m_inicio = CopiaInicial();
    m_fim = CopiaFinal();
}

void TfmrCentralNotas::LimpaFiltro() {
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
    // The row stays and only its filter columns become null; otherwise the next leFiltro would
    // bring the old filter back.
    qyDados->Connection()->ExecutaComando(
        QStringLiteral("UPDATE evdFiltroCentralNotas SET dtInicial = NULL, dtFinal = NULL, dias = NULL, cdNota = NULL WHERE cdEmpresa = ") +
        TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()) + QStringLiteral(" AND cdUsuario = ") +
        TmrCustomSQL::CodigoSQL(vdAplicacao.GetUsuario()));
    m_filtro.cdNota.clear();
}

void TfmrCentralNotas::configuraColunas() {
    TvdDBGrid* g = Grade();
    g->Columns().clear();
    // Returns the new column so that a caller can set Visible in the same statement. The pointer
    // should not be kept, since adding another column may move the earlier ones.
    auto coluna = [g](const char* campo, const QString& titulo, int largura, Qt::Alignment a = Qt::AlignLeft, const QString& formato = {}) {
        TvdColumn& c = g->AddColumn(QString::fromLatin1(campo), titulo, largura);
        c.Alignment = a;
        c.vdDisplayFormat = formato;
        return &c;
    };
    if (Grupo() == 2) {
        coluna("nuNota", QStringLiteral("Número da Nota"), 110);
        coluna("Tipo", QStringLiteral("Tipo de Nota"), 110);
        coluna("nmConta", QStringLiteral("Conta financeira"), 220);
        coluna("vlContaNota", QStringLiteral("Valor (R$)"), 90, Qt::AlignRight, QStringLiteral("#,###,##0.00"));
        // The lot column is always added but shows only where flSPS is "T".
        coluna("Lote", QStringLiteral("Lote"), 120)->Visible = ContextoGranja.flSPS == QLatin1String("T");
        return;
    }
    coluna("dtNota", QStringLiteral("Data"), 85, Qt::AlignHCenter);
    coluna("nuNota", QStringLiteral("Número da Nota"), 110);
    // Without finance access the value columns are still defined, only hidden, so the column order
    // is the same for every user.
    coluna("vlTotalNota", QStringLiteral("Valor Total (R$)"), 100, Qt::AlignRight, QStringLiteral("#,0.00"))->Visible = m_financeiro;
    coluna("peNota", QStringLiteral("Descontos/Juros"), 120)->Visible = m_financeiro;
    coluna("nmEntidade", Traduz(Grupo() == 1 ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor")), 200);
    coluna("Obs", QStringLiteral("Observação"), 200);
}

void TfmrCentralNotas::AtualizaDados() {
    TCursorEspera espera;
    // Runs ahead of the queries below, which read m_inicio and m_fim.
    GuardaPeriodo();
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    spFiltro->show();
    // the listing prints the notes' values: only for who may use the finance screen
    spVisualizar->setVisible(m_financeiro);
    const int grupo = Grupo();
    configuraColunas();
    pnAviso->setVisible(grupo == 2);
    if (grupo == 2) {
        lbTitulo->setText(Traduz(QStringLiteral("Itens da Nota")));
        SetFormularioCadastro(QStringLiteral("fmrCadContaNotaIAE"));
        // This call takes the start date before the end date, while SQLNotas below takes the end
        // first.
        mrSQLFirebird.RetornaContasNota(*qyDados, {}, m_filtro.cdNota, m_inicio, m_fim);
    } else {
        lbTitulo->setText(Traduz(grupo == 1 ? QStringLiteral("Notas de Venda") : QStringLiteral("Notas de Compra")));
        SetFormularioCadastro(QStringLiteral("fmrCadNotaIAE"));
        // The query is closed before its text is replaced, then opened with the new one.
        qyDados->Close();
        qyDados->SQL() = ListaSQL::SQLNotas(grupo == 1 ? QStringLiteral("E") : QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"),
                                            m_fim, m_inicio, m_filtro.cdNota);
        qyDados->Open();
    }
    lbTitulo->adjustSize();
    Grade()->AplicaColunas();
    // Selecting the first row gives the edit and delete buttons a current record; an empty list is
    // left without one.
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
    MontaTextoFiltro();
}

void TfmrCentralNotas::MontaTextoFiltro() {
    QStringList partes;
    if (TemFiltro()) partes << RetornaTextoPeriodoCalendario(m_filtro.dias, DataInicial(), DataFinal());
    // The stored key is turned into the number the user knows. When no number comes back, the key
    // is dropped from m_filtro so that later refreshes no longer filter by it.
    if (const QString n = NumeroNota(*qyDados->Connection(), m_filtro.cdNota); !n.isEmpty())
        partes << Traduz(QStringLiteral("Nota")) + QLatin1Char(' ') + n;
    else
        m_filtro.cdNota.clear();
    // Empty pieces would leave stray separators in the joined caption.
    partes.removeAll(QString());
    if (partes.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(false);
        return;
    }
    vdLabelFiltro->setText(QStringLiteral("  ") + partes.join(QStringLiteral("  -  ")));
    vdLabelFiltro->adjustSize();
    MarcaFiltroAtivo();
    MostraFiltro(true);
}

// Forms that are not of the confirm/cancel kind are left wholly to the base. For the others this
// method does the whole preparation itself and does not call the base.
void TfmrCentralNotas::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    if (auto* nota = qobject_cast<TfmrCadNotaIAE*>(formCadastro)) {
        // The note type, and the origin of a new note, are set before PreparaTela runs.
        nota->SetTipoNota(Grupo() == 1 ? QStringLiteral("E") : QStringLiteral("S"));
        if (modo == QLatin1Char('I')) nota->SetOrigem(QLatin1Char('F'));
    }
    const int linha = gridDados->currentIndex().row();
    // The dataset is moved to the grid's row because the entry form reads its record from qyDados.
    // An insertion has no record to point at.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    // Comes last, since the operation, dataset and connection must already be in place when the
    // screen is prepared.
    cad->PreparaTela();
    // altering or deleting: the entity is named as the screen names its group
    if (auto* nota = qobject_cast<TfmrCadNotaIAE*>(formCadastro); nota && modo != QLatin1Char('I'))
        nota->stFornecedor->setText(Traduz(Grupo() == 1 ? QStringLiteral("&Cliente") : QStringLiteral("&Fornecedor")));
}
