/*
 * Shows bought feed rows, lets the user divide each quantity among the phases and turns the
 * divisions into movements. Filtra loads the rows into m_linhas, which the grid model reads by
 * reference, and m_atual marks the row shown in the panel. ConfirmaQuantidade writes one row
 * inside an open transaction on a connection of this window's own; ConfirmaMapeamento generates
 * the movements and commits everything. m_alterado tells whether there is work to lose, and
 * filtering or cancelling asks before discarding it.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoSavepoint.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSpinBox>
#include <QTableView>
#include <cmath>

namespace {

const QString kMascaraGrade = QStringLiteral("#,###,##0.00");

const char* const kNomesMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The base's button pictures are drawn for its narrow buttons and a wider face repeats them: the
// picture keeps its ends (the mark at the left) and stretches its plain middle to the width.
QPixmap alargaFigura(const QPixmap& p, int largura) {
    const qreal r = p.devicePixelRatio();
    // Sizes are handled in logical units: at a ratio of 2, a picture of 200 by 60 pixels counts as
    // 100 by 30.
    const QSize t = p.deviceIndependentSize().toSize();
    if (p.isNull() || t.width() >= largura) return p;
    // Widths of the ends copied unstretched; the picture must be wider than their sum, 32, to have
    // a middle to stretch.
    constexpr int esquerda = 24, direita = 8;
    QPixmap n(QSize(largura, t.height()) * r);
    n.setDevicePixelRatio(r);
    n.fill(Qt::transparent);
    QPainter g(&n);
    // The target is given in logical units, but the source rectangle of a pixmap is in its real
    // pixels, hence the factor r.
    const auto parte = [&](int x, int w, int origem, int wOrigem) {
        g.drawPixmap(QRectF(x, 0, w, t.height()), p, QRectF(origem * r, 0, wOrigem * r, t.height() * r));
    };
    parte(0, esquerda, 0, esquerda);
    // For a picture 100 wide taken to 170, the 68 units between the ends are drawn over 138.
    parte(esquerda, largura - esquerda - direita, esquerda, t.width() - esquerda - direita);
    parte(largura - direita, direita, t.width() - direita, direita);
    return n;
}

}  // namespace

// The rows of the window as the grid shows them.
class TModeloMapeamentoRacao : public QAbstractTableModel {
public:
    explicit TModeloMapeamentoRacao(const std::vector<TLinhaMapeamento>& linhas, QObject* pai)
        : QAbstractTableModel(pai), m_linhas(linhas) {}
    int rowCount(const QModelIndex& = {}) const override { return int(m_linhas.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 9; }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        static const char* const titulos[] = {"Data", "Ração", "Qtde", "Plantel", "Reprod.", "Matern.", "Creche", "Termin.", "Sobra"};
        if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao > 8) return {};
        return Traduz(QString::fromUtf8(titulos[secao]));
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || i.row() >= rowCount()) return {};
        const TLinhaMapeamento& l = m_linhas[size_t(i.row())];
        // A mapped row is blue even when it has a leftover, because that test comes first. The
        // second colour is the one TfcusUlmbrookManejo gives to imported consumptions.
        if (papel == Qt::ForegroundRole) {
            if (l.Mapeada()) return QColor(Qt::blue);
            if (l.Sobra()) return CorTColor(5531122);
            return {};
        }
        if (papel == Qt::TextAlignmentRole) return int((i.column() >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole) return {};
        switch (i.column()) {
        case 0: return l.data.toString(QStringLiteral("dd/MM/yyyy"));
        case 1: return l.nmRacao;
        case 2: return FormataMascara(l.quantidade, kMascaraGrade);
        // Columns 3 to 8 are the division fields 0 to 5, so the headings must stay in the order of
        // TCampoDivisao.
        default: return FormataMascara(QuantidadeDivisao(l, TCampoDivisao(i.column() - 3)), kMascaraGrade);
        }
    }
    void Recarrega() {
        beginResetModel();
        endResetModel();
    }
    // Covers the whole row, since mapping it changes its colour as well as its quantities.
    void LinhaMudou(int linha) { emit dataChanged(index(linha, 0), index(linha, 8)); }

private:
    // A reference to the window's vector, not a copy: the model sees new rows at once, but the
    // grid learns of them only through Recarrega or LinhaMudou.
    const std::vector<TLinhaMapeamento>& m_linhas;
};

TfcusUlmbrookMapeamentoRacao::TfcusUlmbrookMapeamentoRacao(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookMapeamentoRacao"));
    setWindowTitle(QStringLiteral("Mapeamento de Rações Compradas"));
    resize(900, 600);
    QWidget* p = vdPanel1;
    const int y0 = AlturaFaixa + 10;

    rgRacoes = new TvdRadioGroup(p);
    rgRacoes->setObjectName(QStringLiteral("rgRacoes"));
    rgRacoes->SetCaption(QStringLiteral("Rações"));
    rgRacoes->SetItems({QStringLiteral("Não Mapeadas"), QStringLiteral("Mapeadas")});
    rgRacoes->SetColumns(2);
    rgRacoes->setGeometry(12, y0, 260, 46);
    rgRacoes->SetItemIndex(0);
    // Switching only enables the period fields. The rows, and m_modoMapeadas with them, stay as
    // they are until Filtrar is clicked.
    rgRacoes->OnClick = [this] {
        const bool mapeadas = rgRacoes->ItemIndex() == 1;
        cbMes->setEnabled(mapeadas);
        edAno->setEnabled(mapeadas);
    };
    cbMes = new QComboBox(p);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    for (int m = 0; m < 12; ++m) cbMes->addItem(QStringLiteral("%1 - %2").arg(m + 1).arg(QString::fromUtf8(kNomesMeses[m])));
    cbMes->setGeometry(290, y0 + 16, 140, 22);
    edAno = new QSpinBox(p);
    edAno->setObjectName(QStringLiteral("edAno"));
    edAno->setRange(2000, 2050);
    edAno->setGeometry(440, y0 + 16, 70, 22);
    btFiltrar = new TvdBitBtn(p);
    btFiltrar->setObjectName(QStringLiteral("btFiltrar"));
    btFiltrar->setText(QStringLiteral("Filtrar"));
    btFiltrar->setGeometry(520, y0 + 12, 100, 28);
    btFiltrar->OnClick = [this] { Filtra(); };

    gridRacao = new QTableView(p);
    gridRacao->setObjectName(QStringLiteral("gridRacao"));
    gridRacao->setGeometry(12, y0 + 56, 876, 280);
    m_modelo = new TModeloMapeamentoRacao(m_linhas, gridRacao);
    gridRacao->setModel(m_modelo);
    gridRacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRacao->setSelectionMode(QAbstractItemView::SingleSelection);
    gridRacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRacao->verticalHeader()->hide();
    gridRacao->verticalHeader()->setDefaultSectionSize(21);
    const int larguras[] = {80, 230, 80, 80, 80, 80, 80, 80, 80};
    for (int c = 0; c < 9; ++c) gridRacao->setColumnWidth(c, larguras[c]);
    // Connected after setModel, which gives the grid the selection model used here. An invalid
    // index, when no row is current, becomes -1.
    connect(gridRacao->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        m_atual = atual.isValid() ? atual.row() : -1;
        AtualizaPainelQuantidades();
    });
    connect(gridRacao, &QTableView::clicked, this, [this] { FocaPrimeiroCampo(); });

    const int yp = y0 + 346;
    auto* painel = new TvdPanel(p);
    painel->setObjectName(QStringLiteral("pnQuantidades"));
    painel->setGeometry(12, yp, 876, 150);
    lbSituacao = new TvdLabel(painel);
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    QFont negrito = lbSituacao->font();
    negrito.setBold(true);
    lbSituacao->setFont(negrito);
    lbSituacao->setGeometry(10, 6, 300, 18);
    lbData = new TvdLabel(painel);
    lbData->setObjectName(QStringLiteral("lbData"));
    lbData->setGeometry(10, 28, 200, 18);
    lbRacao = new TvdLabel(painel);
    lbRacao->setObjectName(QStringLiteral("lbRacao"));
    lbRacao->setGeometry(210, 28, 400, 18);
    lbQuantidade = new TvdLabel(painel);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    lbQuantidade->setGeometry(620, 28, 250, 18);
    // Names and captions follow the order of TCampoDivisao, because m_edits and m_rotulos are
    // indexed by it.
    static const char* const nomes[dvQuantos] = {"qtPlantel", "qtReproducao", "qtMaternidade", "qtCreche", "qtTerminacao", "qtSobra"};
    static const char* const rotulos[dvQuantos] = {"&Plantel:", "&Reprodução:", "&Maternidade:", "&Creche:", "&Terminação:", "Sobra:"};
    for (int c = 0; c < dvQuantos; ++c) {
        // Three fields to a line: for c = 4 the column is 1 and the line is 1, giving x = 300 and
        // y = 88.
        const int x = 10 + (c % 3) * 290, y = 58 + (c / 3) * 30;
        m_edits[c] = new TvdMoney(painel);
        m_edits[c]->setObjectName(QString::fromLatin1(nomes[c]));
        m_edits[c]->SetvdDecimals(2);
        m_edits[c]->setGeometry(x + 100, y, 120, 21);
        m_rotulos[c] = new TvdLabel(QString::fromUtf8(rotulos[c]), painel);
        // Swaps the first two letters for "st", so qtPlantel gets the label stPlantel.
        m_rotulos[c]->setObjectName(QStringLiteral("st") + QString::fromLatin1(nomes[c]).mid(2));
        m_rotulos[c]->setGeometry(x, y + 2, 96, 18);
        m_rotulos[c]->SetFocusControl(m_edits[c]);
        // Lets eventFilter see clicks on the caption, which fill the phase with the whole
        // quantity.
        m_rotulos[c]->installEventFilter(this);
    }
    btConfirmarQuantidade = new TvdBitBtn(painel);
    btConfirmarQuantidade->setObjectName(QStringLiteral("btConfirmarQuantidade"));
    btConfirmarQuantidade->setText(QStringLiteral("Confirmar"));
    btConfirmarQuantidade->setGeometry(760, 112, 100, 28);
    btConfirmarQuantidade->OnClick = [this] { ConfirmaQuantidade(); };

    btConfirmar->setText(QStringLiteral("C&onfirmar Mapeamento"));
    btConfirmar->setFixedWidth(btCancelar->width() + 70);  // the longer caption on one line
    stConfirmar->setText(QStringLiteral("C&onfirmar Mapeamento"));
}

// However the window is closed, a transaction still open is rolled back here, while the connection
// exists.
TfcusUlmbrookMapeamentoRacao::~TfcusUlmbrookMapeamentoRacao() { encerraTransacao(); }

void TfcusUlmbrookMapeamentoRacao::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // The pictures are stretched to the width fixed in the constructor, so that width must be
    // settled before this point.
    btConfirmar->SetvdBitmapUp(alargaFigura(btConfirmar->vdBitmapUp(), btConfirmar->width()));
    btConfirmar->SetvdBitmapOver(alargaFigura(btConfirmar->vdBitmapOver(), btConfirmar->width()));
    btConfirmar->SetvdBitmapDown(alargaFigura(btConfirmar->vdBitmapDown(), btConfirmar->width()));
    CarregaBitmapsBotao(btFiltrar, QStringLiteral("FILTRAR"), QStringLiteral("FILTRAR_OVER"), QStringLiteral("FILTRAR_DOWN"));
    const QDate hoje = HojePrograma();
    // Months count from 1 and the list from 0, so March is entry 2.
    cbMes->setCurrentIndex(hoje.month() - 1);
    edAno->setValue(hoje.year());
    cbMes->setEnabled(false);
    edAno->setEnabled(false);
    // Other windows keep the program's connection: their statements never join this work.
    if (TvdConnection* principal = vdAplicacao.GetADOConnection()) m_conexao = AbreConexaoIrma(*principal, QStringLiteral("mapeamento"));
    iniciaTransacao();
    Filtra();
}

void TfcusUlmbrookMapeamentoRacao::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // Only a visible field can take the focus, so this waits until the window is shown instead of
    // running in FormCreate.
    FocaPrimeiroCampo();
}

bool TfcusUlmbrookMapeamentoRacao::TransacaoAberta() const { return m_transacao && m_transacao->Aberta(); }

void TfcusUlmbrookMapeamentoRacao::iniciaTransacao() {
    // The old scope must end before a new one begins on the same connection. Without a connection
    // none is created, and TransacaoAberta answers false.
    m_transacao.reset();
    if (m_conexao) m_transacao = std::make_unique<TEscopoTransacao>(*m_conexao, QStringLiteral("MapeamentoRacao"));
}

void TfcusUlmbrookMapeamentoRacao::encerraTransacao() {
    if (m_transacao && m_transacao->Aberta()) m_transacao->Rollback();
    m_transacao.reset();
}

// Tells the caller whether it may go on. Unsaved work is rolled back only after the user agrees;
// with nothing changed, the transaction simply ends without a question.
bool TfcusUlmbrookMapeamentoRacao::DesfazAlteracoes() {
    if (TransacaoAberta() && m_alterado) {
        // Any answer other than 6 keeps both the transaction and the confirmed rows.
        if (MensagemConfirmacao(kMsgMapeamentosNaoSalvosUlmbrook) != 6) return false;
        m_transacao->Rollback();
        m_alterado = false;
        return true;
    }
    encerraTransacao();
    return true;
}

void TfcusUlmbrookMapeamentoRacao::Filtra() {
    // Asked before anything is touched, so a refusal leaves the rows and the mode as they were.
    if (!DesfazAlteracoes()) return;
    const bool mapeadas = rgRacoes->ItemIndex() == 1;
    cbMes->setEnabled(mapeadas);
    edAno->setEnabled(mapeadas);
    // The period is stored at load time. ConfirmaMapeamento uses these values, so later changes to
    // the fields do not affect the rows already shown.
    m_mes = cbMes->currentIndex() + 1;
    m_ano = edAno->value();
    m_linhas.clear();
    if (m_conexao) {
        TCursorEspera espera;
        const QString empresa = vdAplicacao.GetEmpresa();
        // The month and year narrow the mapped rows only; the unmapped ones are fetched for the
        // whole company.
        m_linhas = mapeadas ? SelectRacoesMapeadas(*m_conexao, empresa, m_mes, m_ano) : SelectRacoesImportadas(*m_conexao, empresa);
    }
    m_modoMapeadas = mapeadas;
    m_alterado = false;
    m_modelo->Recarrega();
    // A model reset drops the grid's current row without a signal, so the index is cleared by
    // hand.
    m_atual = -1;
    SelecionaLinha(m_linhas.empty() ? -1 : 0);
    iniciaTransacao();
}

void TfcusUlmbrookMapeamentoRacao::SelecionaLinha(int linha) {
    if (linha >= 0 && linha < int(m_linhas.size())) {
        gridRacao->setCurrentIndex(m_modelo->index(linha, 0));
        gridRacao->selectRow(linha);
    }
    // Set directly as well as through the grid's signal, because selecting the row that is already
    // current sends none and the panel would keep old values. An index out of range becomes -1 and
    // empties the panel.
    m_atual = linha >= 0 && linha < int(m_linhas.size()) ? linha : -1;
    AtualizaPainelQuantidades();
}

void TfcusUlmbrookMapeamentoRacao::AtualizaPainelQuantidades() {
    const bool tem = m_atual >= 0 && m_atual < int(m_linhas.size());
    lbSituacao->setText(m_linhas.empty() ? QString()
                                         : Traduz(m_modoMapeadas ? QStringLiteral("Mapeados (já importados)")
                                                                 : QStringLiteral("Não Mapeados")));
    if (!tem) {
        lbData->setText(QString());
        lbRacao->setText(QString());
        lbQuantidade->setText(QString());
        for (TvdMoney* e : m_edits) {
            e->SetValor(0);
            e->setEnabled(false);
        }
        btConfirmarQuantidade->setEnabled(false);
        return;
    }
    const TLinhaMapeamento& l = m_linhas[size_t(m_atual)];
    lbData->setText(Traduz(QStringLiteral("Data: ")) + (l.data.isValid() ? l.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    lbRacao->setText(Traduz(QStringLiteral("Ração: ")) + l.nmRacao);
    lbQuantidade->setText(Traduz(QStringLiteral("Quantidade: ")) + FormataMascara(l.quantidade, QStringLiteral("#,###0.00")));
    // The row itself decides which fields are open; the closed ones still show their stored
    // amounts.
    const TCamposDivisao campos = CamposDivisao(l);
    for (int c = 0; c < dvQuantos; ++c) {
        m_edits[c]->SetValor(QuantidadeDivisao(l, TCampoDivisao(c)));
        m_edits[c]->setEnabled(campos.aberto[c]);
    }
    // With a single phase open there is nothing to divide, so it is offered the whole quantity in
    // place of the stored amount. The sign is dropped: -500 is offered as 500.
    const int unica = campos.UnicaFaseAberta();
    if (unica >= 0) m_edits[unica]->SetValor(std::fabs(l.quantidade));
    // A row without a valid date can be viewed but not confirmed.
    btConfirmarQuantidade->setEnabled(l.data.isValid());
}

// Puts the whole quantity in the clicked phase and leaves the other fields alone; the division is
// checked only on confirming. Sobra and closed phases ignore the click.
void TfcusUlmbrookMapeamentoRacao::CliqueFase(TCampoDivisao campo) {
    if (campo == dvSobra || m_atual < 0 || m_atual >= int(m_linhas.size()) || !m_edits[campo]->isEnabled()) return;
    m_edits[campo]->SetValor(std::fabs(m_linhas[size_t(m_atual)].quantidade));
}

// Searches from the top and gives -1 when all rows are mapped or there are none.
int TfcusUlmbrookMapeamentoRacao::primeiraNaoMapeada() const {
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (!m_linhas[i].Mapeada()) return int(i);
    return -1;
}

void TfcusUlmbrookMapeamentoRacao::ConfirmaQuantidade() {
    if (m_atual < 0 || m_atual >= int(m_linhas.size()) || !btConfirmarQuantidade->isEnabled()) return;
    TLinhaMapeamento& l = m_linhas[size_t(m_atual)];
    double valores[dvQuantos];
    for (int c = 0; c < dvQuantos; ++c) valores[c] = m_edits[c]->GetValor();
    // An empty text means the division is accepted. Otherwise nothing is written and the typed
    // amounts stay in the fields.
    const QString problema = VerificaDivisaoUlmbrook(l.quantidade, valores);
    if (!problema.isEmpty()) {
        MensagemAtencao(problema);
        return;
    }
    if (!m_conexao) return;
    if (!TransacaoAberta()) iniciaTransacao();
    // Set before the write, so one that fails halfway still counts as work to discard.
    m_alterado = true;
    // l refers to the element in m_linhas, so a change made to it shows in the grid and in the
    // search below without a reload.
    GravaMapeamentoLinha(*m_conexao, l, valores, !m_modoMapeadas);
    m_modelo->LinhaMudou(m_atual);
    const int proxima = primeiraNaoMapeada();
    // Goes to the first unmapped row from the top, not the next one down: after confirming row 3
    // with row 1 skipped, row 1 is selected. When none is left, the current row stays.
    SelecionaLinha(proxima >= 0 ? proxima : m_atual);
    FocaPrimeiroCampo();
}

void TfcusUlmbrookMapeamentoRacao::FocaPrimeiroCampo() {
    // Sobra is left out of the search, so the focus lands on the first open phase, with its text
    // selected for typing over.
    for (int c = dvPlantel; c <= dvTerminacao; ++c)
        if (m_edits[c]->isEnabled() && m_edits[c]->isVisible()) {
            m_edits[c]->setFocus();
            m_edits[c]->selectAll();
            return;
        }
}

void TfcusUlmbrookMapeamentoRacao::ConfirmaMapeamento() {
    if (TransacaoAberta() && m_alterado && m_conexao) {
        try {
            // A failed write goes back to where it began; the rows confirmed stay in the window.
            TEscopoSavepoint gravacao(*m_conexao, QStringLiteral("GERA_MOVIMENTOS"), QStringLiteral("GeraMovimentos"));
            // Takes the mode and period recorded by Filtra, not what the controls show now.
            TGeracaoMovimentos g;
            g.empresa = vdAplicacao.GetEmpresa();
            g.modoMapeadas = m_modoMapeadas;
            g.mes = m_mes;
            g.ano = m_ano;
            g.hoje = HojePrograma();
            GeraMovimentos(*m_conexao, m_linhas, g);
            // The savepoint is settled first, then the transaction that contains it; only the
            // second commit makes the rows and movements permanent.
            gravacao.Commit();
            m_transacao->Commit();
        } catch (const std::exception& e) {
            MensagemErro(MensagemDaExcecao(e));
            // The window stays open with m_alterado still set, so the user can try again, and
            // cancelling will ask first.
            return;
        }
        m_alterado = false;
        MensagemAtencao(kMsgMapeamentoRealizadoUlmbrook);
    } else {
        // With nothing changed there is nothing to generate. The window still closes with mrOk,
        // which abreMapeamento in the import window reads as success.
        encerraTransacao();
    }
    m_transacao.reset();
    done(mrOk);
}

void TfcusUlmbrookMapeamentoRacao::btConfirmarClick() { ConfirmaMapeamento(); }

void TfcusUlmbrookMapeamentoRacao::btCancelarClick() {
    // Refusing to lose the changes keeps the window open.
    if (!DesfazAlteracoes()) return;
    TfvdFormConfirmarCancelarBase2002::btCancelarClick();
}

bool TfcusUlmbrookMapeamentoRacao::eventFilter(QObject* o, QEvent* e) {
    // The loop stops before Sobra, whose label also has this filter, so its clicks go on to the
    // base. A phase label's click ends here.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int c = dvPlantel; c <= dvTerminacao; ++c)
            if (o == m_rotulos[c]) {
                CliqueFase(TCampoDivisao(c));
                return true;
            }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}
