/*
 * Moves piglets among lactating sows in bulk, with one line per sow where the user types either
 * the new balance or the difference. Grade holds the numbers and judges what is typed; the table
 * mirrors it, so a typed value goes through DigitaValor into Grade and back out through
 * mostraLinha and mostraTotais. m_carregando marks writes made by the program, so that they are
 * not taken for typing. Changing a filter reloads Grade and discards what was typed, after a
 * confirmation. On saving, each sow with a difference gets a movement with its own code and log
 * entry.
 */
#include "events/sows/TfmrCadMovimentacaoColetivaI.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/ValidacaoMatrizLactante.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
constexpr int kRotulo = 12, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8;
const QString kSecao = QStringLiteral("TelaMovimentacaoColetiva");
// The validation limits are looked up under this other screen's name, so a change to its settings
// applies here too.
const QString kTelaMovimento = QStringLiteral("fmrCadMovimentacaoLeitaoIAE");
// The piglets' age at a maternity movement.
const TLimiteLido kIdadeMediaMovimento{{kTelaMovimento}, {2}, QStringLiteral("IdadeMedia")};

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, int x, int y, int largura, QWidget* campo = nullptr) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    if (campo) s->SetFocusControl(campo);
    return s;
}

// The editor of the typed column: keys outside the typing rules never reach it.
class TDelegadoColetiva : public QStyledItemDelegate {
public:
    // Holds a reference, not a copy, so AceitaTecla answers for the typing mode in force at each
    // key press.
    TDelegadoColetiva(const TGradeMovimentacaoColetiva& grade, QObject* pai) : QStyledItemDelegate(pai), m_grade(grade) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        // The three characters include a minus sign: -12 fits, -120 does not.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(3);
        if (w) w->installEventFilter(const_cast<TDelegadoColetiva*>(this));
        return w;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            // Only single printable characters are put to the rules. Backspace, Enter and the
            // arrows go on to the base filter or the editor, which need them to edit, commit or
            // close. Returning true swallows the refused key.
            if (t.size() == 1 && t.at(0).isPrint() && !m_grade.AceitaTecla(t.at(0))) return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    const TGradeMovimentacaoColetiva& m_grade;
};
}  // namespace

TfmrCadMovimentacaoColetivaI::TfmrCadMovimentacaoColetivaI(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadMovimentacaoColetivaI"));
    setWindowTitle(QStringLiteral("Movimentação Coletiva"));
    resize(760, 560);
    QWidget* p = vdPanel1;

    int y = kTopo;
    daMovimentacao = CriaControle<TvdDate>(p, "daMovimentacao", 100);
    daMovimentacao->move(170, y);
    stDataMovimentacao = rotulo(p, "stDataMovimentacao", QStringLiteral("&Data da movimentação"), kRotulo, y, 150, daMovimentacao);
    stDataMovimentacao->vdGenero = geFeminino;
    stDataMovimentacao->SetvdRequiredField(true);
    daMovimentacao->OnExit = [this](QObject*) { daMovimentacaoExit(); };

    gbFiltro = new TGroupBox(QStringLiteral("Localizar matrizes"), p);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(kRotulo - 4, y += kLinha + 4, 736, 82);
    seSalaAtual = CriaControle<TvdSearch>(gbFiltro, "seSalaAtual", 170);
    seSalaAtual->move(100, 20);
    stSala = rotulo(gbFiltro, "stSala", QStringLiteral("Localização"), 10, 20, 85, seSalaAtual);
    stSala->vdGenero = geFeminino;
    // Lookup and clear both end in VerificaFiltro, which compares with the applied filters and
    // returns when nothing changed, so an extra call costs no reload.
    seSalaAtual->vdAfterLookup = [this](QObject*) { VerificaFiltro(); };
    seSalaAtual->vdOnClear = [this](QObject*) { VerificaFiltro(); };
    moDiasLInicial = CriaNumero(gbFiltro, "moDiasLInicial", 0, 35, 2);
    moDiasLFinal = CriaNumero(gbFiltro, "moDiasLFinal", 0, 35, 2);
    stDias = rotulo(gbFiltro, "stDias", QStringLiteral("&Lactação entre"), 300, 20, 100, moDiasLInicial);
    moDiasLInicial->move(404, 20);
    stDiasE = rotulo(gbFiltro, "stDiasE", QStringLiteral("e"), 444, 20, 12);
    moDiasLFinal->move(458, 20);
    stDiasFim = rotulo(gbFiltro, "stDiasFim", QStringLiteral("dias"), 498, 20, 40);
    for (TvdMoney* m : {moDiasLInicial, moDiasLFinal}) {
        // Blank and 0 are different here: both limits start blank, and CarregaMatrizes passes the
        // text itself on to the query.
        m->SetvdPermitionToEmpty(true);
        m->Clear();
        m->OnExit = [this](QObject*) { VerificaFiltro(); };
        m->vdOnClearButtonClick = [this](QObject*) { VerificaFiltro(); };
    }
    seMatriz = CriaControle<TvdSearch>(gbFiltro, "seMatriz", 170);
    seMatriz->move(100, 48);
    stMatriz = rotulo(gbFiltro, "stMatriz", QStringLiteral("Matri&z"), 10, 48, 85, seMatriz);
    stMatriz->vdGenero = geFeminino;
    seMatriz->vdAfterLookup = [this](QObject*) { seMatrizvdAfterLookup(); };
    rgTipoDigitacao = new TvdRadioGroup(gbFiltro);
    rgTipoDigitacao->setObjectName(QStringLiteral("rgTipoDigitacao"));
    rgTipoDigitacao->SetCaption(QStringLiteral("Deseja informar o "));
    rgTipoDigitacao->SetColumns(2);
    rgTipoDigitacao->SetItems({Traduz(QStringLiteral("Saldo Novo")), Traduz(QStringLiteral("Diferença"))});
    rgTipoDigitacao->SetItemIndex(0);
    rgTipoDigitacao->setGeometry(300, 40, 260, 38);
    // Connected after the first SetItemIndex, so that selection does not run the handler;
    // FormCreate calls it directly once the saved choice is read.
    connect(rgTipoDigitacao, &TvdRadioGroup::Click, this, [this] { rgTipoDigitacaoClick(); });

    gbMatrizes = new TGroupBox(QStringLiteral("Matrizes lactantes "), p);
    gbMatrizes->setObjectName(QStringLiteral("gbMatrizes"));
    gbMatrizes->setGeometry(kRotulo - 4, y += 90, 736, 330);
    auto* titulos = new QWidget(gbMatrizes);
    titulos->setGeometry(8, 18, 720, 18);
    auto* atuais = new QLabel(Traduz(QStringLiteral("Dados Atuais")), titulos);
    auto* movimentacao = new QLabel(Traduz(QStringLiteral("Movimentação")), titulos);
    for (QLabel* l : {atuais, movimentacao}) {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, CorTColor(15789288));
        l->setPalette(pal);
    }
    gridMatrizes = new QTableWidget(0, cColunas, gbMatrizes);
    gridMatrizes->setObjectName(QStringLiteral("gridMatrizes"));
    gridMatrizes->setGeometry(8, 36, 720, 286);
    gridMatrizes->setHorizontalHeaderLabels({Traduz(QStringLiteral("Matriz")), Traduz(QStringLiteral("Data Parto")), Traduz(QStringLiteral("Dias")),
                                             Traduz(QStringLiteral("Vivos")), Traduz(QStringLiteral("Mortos")), Traduz(QStringLiteral("Já Desm.")),
                                             Traduz(QStringLiteral("Saldo Ant.")), Traduz(QStringLiteral("Saldo Novo")),
                                             Traduz(QStringLiteral("Diferença")), Traduz(QStringLiteral("Obs."))});
    const int larguras[] = {70, 70, 34, 38, 48, 62, 70, 70, 70, 69};
    int x = 0, xMov = 0;
    for (int c = 0; c < cColunas; ++c) {
        gridMatrizes->setColumnWidth(c, larguras[c] + 6);
        // Marks where the movement band begins. The seven columns before Saldo Novo add up to 392
        // + 7 x 6 = 434 and all ten to 601 + 60 = 661, so the right band is 227 wide.
        if (c == cSaldoNovo) xMov = x;
        x += larguras[c] + 6;
    }
    gridMatrizes->verticalHeader()->hide();
    gridMatrizes->verticalHeader()->setDefaultSectionSize(20);
    gridMatrizes->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridMatrizes->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all triggers on, a cell opens its editor as soon as it becomes current; the flags set
    // in mostraLinha confine that to the typed column.
    gridMatrizes->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gridMatrizes->setItemDelegate(new TDelegadoColetiva(Grade, gridMatrizes));
    gridMatrizes->installEventFilter(this);
    atuais->setGeometry(0, 0, xMov - 1, 18);
    movimentacao->setGeometry(xMov, 0, x - xMov, 18);
    connect(gridMatrizes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires when mostraLinha sets texts, colours or flags. Without the
        // m_carregando test those writes would come back as typing.
        if (m_carregando || item->column() != (Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo))
            return;
        const QString t = item->text().trimmed();
        // Blank or unreadable text counts as 0. When DigitaValor throws, it has already shown its
        // message and redrawn the row, and Qt does not support exceptions leaving a slot, so the
        // abort ends here.
        try {
            DigitaValor(item->row(), t.isEmpty() ? 0 : t.toInt());
        } catch (const EAbortSilencioso&) {
        }
    });
    connect(gridMatrizes, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna, int, int) {
        const int digitada = Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo;
        // Sends the selection to the typed column of the same row. The call re-enters this handler
        // once, with coluna equal to digitada, and stops there.
        if (linha >= 0 && coluna != digitada) gridMatrizes->setCurrentCell(linha, digitada);
    });

    y += gbMatrizes->height() + 6;
    stTotais = rotulo(p, "stTotais", QStringLiteral("Totais:"), kRotulo + 8 + 6 * 0 + 350, y, 60);
    moSaldoAnterior = CriaNumero(p, "moSaldoAnterior", 0, 70, 5);
    moSaldoAtual = CriaNumero(p, "moSaldoAtual", 0, 70, 5);
    moSaldoDiferenca = CriaNumero(p, "moSaldoDiferenca", 0, 70, 5);
    moSaldoDiferenca->SetvdShowNegativeSymbol(true);
    // Steps of 76 match the 70 + 6 of the balance columns. With xMov 434 the boxes start at 378,
    // 454 and 530, roughly under Saldo Ant., Saldo Novo and Diferença.
    int xt = 8 + kRotulo + xMov - 76;
    for (TvdMoney* m : {moSaldoAnterior, moSaldoAtual, moSaldoDiferenca}) {
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
        m->move(xt, y);
        xt += 76;
    }
    stTotais->move(moSaldoAnterior->x() - 64, y);
    resize(width(), y + 100);
}

void TfmrCadMovimentacaoColetivaI::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    rgTipoDigitacao->SetItemIndex(LeIniSistema(kSecao, QStringLiteral("TipoDigitacao"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0);
    // Called directly because setting the index already in place may give no Click, and Grade must
    // still be told the mode.
    rgTipoDigitacaoClick();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes Lactantes")), {}, true,
                            {QStringLiteral("nuCiclos;") + TraduzSemAtalho(QStringLiteral("Ciclo")) + QStringLiteral(";35")});
    p.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    AplicaPresetPesquisa(seMatriz, p);
}

void TfmrCadMovimentacaoColetivaI::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMovMaternidade"));
    SetCampoChave(QStringLiteral("cdMovMaternidade"));
    ControleChave = nullptr;
}

// By the time the date field's exit handler runs, a click on cancel has already moved the focus
// there; daMovimentacaoExit then skips its check, and a bad date cannot hold up cancelling.
bool TfmrCadMovimentacaoColetivaI::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

void TfmrCadMovimentacaoColetivaI::rgTipoDigitacaoClick() {
    Grade.SetDigitacao(rgTipoDigitacao->ItemIndex() == 1 ? TGradeMovimentacaoColetiva::TDigitacao::Diferenca
                                                         : TGradeMovimentacaoColetiva::TDigitacao::SaldoNovo);
    for (int i = 0; i < Grade.Quantidade(); ++i) mostraLinha(i);
}

void TfmrCadMovimentacaoColetivaI::PreparaTela() {
    GaranteCriacao();
    TCursorEspera cursor;
    TvdConnection* conexao = Ciclo.Conexao();
    for (TvdSearch* s : {seSalaAtual, seMatriz}) s->SetvdConnection(conexao);
    // each movement is logged under its own code while it is written
    Ciclo.GravaLogAtivo = false;
    LimpaFiltrosSalvos();
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, {});
    sala.colunas = {{QStringLiteral("nuSala"), Traduz(QStringLiteral("Código")), 45}, {QStringLiteral("nmSala"), Traduz(QStringLiteral("Nome")), 150}};
    AplicaPresetPesquisa(seSalaAtual, sala);
    mrSQLFirebird.RetornaExpressaoNomeFase(seSalaAtual->Config.vdSQL, {cdFase});
    seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    mrSQLFirebird.RetornaMatrizesParaDesmame(seMatriz->Config.vdSQL, {}, {}, 1);
    // Loads after the lookups have their connection and SQL, as it reads the room's code from one
    // of them.
    CarregaMatrizes();
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // the confirm builds each sow's history in it, inside its transaction: made here, before
    RecriaTabelaTemp(QStringLiteral("DadosMatriz"));
}

void TfmrCadMovimentacaoColetivaI::LimpaFiltrosSalvos() {
    m_diasInicial.clear();
    m_diasFinal.clear();
    m_sala.clear();
}

void TfmrCadMovimentacaoColetivaI::CarregaMatrizes() {
    // Remembers the filters being applied: VerificaFiltro compares against them to detect a change
    // and puts them back if the user declines it.
    m_diasInicial = moDiasLInicial->text().trimmed();
    m_diasFinal = moDiasLFinal->text().trimmed();
    m_sala = seSalaAtual->text().trimmed().isEmpty() ? QString() : seSalaAtual->RetornaCampo(QStringLiteral("cdSala")).AsString().trimmed();
    m_carregando = true;
    if (Ciclo.Conexao()) {
        TvdQuery q(Ciclo.Conexao());
        mrSQLFirebird.AbreMovimentacaoColetiva(q, m_sala, m_diasInicial, m_diasFinal);
        Grade.Carrega(q, HojePrograma());
    }
    gridMatrizes->setRowCount(Grade.Quantidade());
    for (int i = 0; i < Grade.Quantidade(); ++i) mostraLinha(i);
    mostraTotais();
    if (Grade.Quantidade() > 0) gridMatrizes->setCurrentCell(0, Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo);
    m_carregando = false;
}

void TfmrCadMovimentacaoColetivaI::mostraLinha(int i) {
    // The former value is put back at the end, not false: CarregaMatrizes calls this in a loop and
    // needs the guard to stay on until it has finished.
    const bool antes = m_carregando;
    m_carregando = true;
    const TLinhaColetiva& l = Grade.Linha(i);
    const int digitada = Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo;
    // These texts are indexed by column, so their order must match the headers and the column
    // constants.
    const QString textos[] = {l.Matriz,
                              FormataData(true, l.DataParto),
                              QString::number(l.DiasEmLactacao),
                              QString::number(l.Vivos),
                              QString::number(l.Mortos),
                              QString::number(l.JasDesmamados),
                              QString::number(l.Saldo),
                              QString::number(l.SaldoNovo),
                              QString::number(l.Diferenca),
                              l.DesmameNulo};
    for (int c = 0; c < cColunas; ++c) {
        QTableWidgetItem* item = gridMatrizes->item(i, c);
        if (!item) {
            item = new QTableWidgetItem;
            gridMatrizes->setItem(i, c, item);
        }
        item->setText(textos[c]);
        if (c != cMatriz && c != cObs) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(c == digitada ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(c == digitada ? QColor(Qt::white) : CorTColor(15789288));
        item->setForeground(l.Diferenca != 0 ? CorTColor(5531122) : QColor(Qt::black));
    }
    m_carregando = antes;
}

void TfmrCadMovimentacaoColetivaI::mostraTotais() {
    moSaldoAnterior->SetValor(Grade.SaldoAnterior());
    moSaldoAtual->SetValor(Grade.SaldoAtual());
    moSaldoDiferenca->SetValor(Grade.DiferencaTotal());
    AtualizaAvisoDiferenca();
}

void TfmrCadMovimentacaoColetivaI::AtualizaAvisoDiferenca() {
    QPalette pal = moSaldoDiferenca->palette();
    // Piglets moved among the listed sows balance out: 4 leaving one and 4 joining another keep
    // the totals equal and the box white. A total of 120 that becomes 118 paints it in the colour
    // used for the text of changed rows.
    const bool difere = Grade.SaldoAtual() != Grade.SaldoAnterior();
    pal.setColor(QPalette::Base, difere ? CorTColor(5531122) : QColor(Qt::white));
    pal.setColor(QPalette::Text, difere ? QColor(Qt::white) : QColor(Qt::gray));
    moSaldoDiferenca->setPalette(pal);
}

// Row and totals are redrawn even when Grade refuses the value, so the cell shows what Grade holds
// and not what was typed. Only then come the message and the silent abort, which ZeraLinha and the
// itemChanged handler catch.
void TfmrCadMovimentacaoColetivaI::DigitaValor(int linha, int valor) {
    if (linha < 0 || linha >= Grade.Quantidade()) return;
    const TRecusaColetiva r = Grade.Digita(linha, valor);
    mostraLinha(linha);
    mostraTotais();
    if (r.Recusada()) {
        ::MensagemErro(r.mensagem, r.valores);
        throw EAbortSilencioso();
    }
}

// Called from the event filter, where an exception must not escape into Qt; DigitaValor has
// already told the user.
void TfmrCadMovimentacaoColetivaI::ZeraLinha(int linha) {
    try {
        DigitaValor(linha, 0);
    } catch (const EAbortSilencioso&) {
    }
}

bool TfmrCadMovimentacaoColetivaI::eventFilter(QObject* o, QEvent* e) {
    if (o == gridMatrizes && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int linha = gridMatrizes->currentRow();
        const int digitada = Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo;
        switch (k->key()) {
        case Qt::Key_Delete:
            if (linha >= 0) {  // an open editor takes its own keys
                // in "Diferença" a zero difference keeps the old balance; in "Saldo Novo" the sow ends empty
                ZeraLinha(linha);
                return true;
            }
            break;
        case Qt::Key_Tab:
            // Tab serves a cycle of looking up a sow and typing her number: with a sow in the
            // lookup, it clears it and goes back there. Otherwise it moves down a row in the typed
            // column, and on the last row it stays put.
            if (!seMatriz->text().trimmed().isEmpty()) {
                seMatriz->Clear();
                seMatriz->setFocus(Qt::TabFocusReason);
            } else if (linha + 1 < Grade.Quantidade()) {
                gridMatrizes->setCurrentCell(linha + 1, digitada);
            }
            return true;
        case Qt::Key_Insert: return true;
        case Qt::Key_Down:
            if (linha + 1 >= Grade.Quantidade()) return true;
            break;
        default: break;
        }
    }
    return TfmrFormConfirmarCancelarCadFase::eventFilter(o, e);
}

void TfmrCadMovimentacaoColetivaI::VerificaFiltro() {
    const QString sala = seSalaAtual->text().trimmed().isEmpty() ? QString() : seSalaAtual->RetornaCampo(QStringLiteral("cdSala")).AsString().trimmed();
    // Returning here matters because a reload discards the typed balances: merely passing through
    // a filter must not cost them.
    if (moDiasLInicial->text().trimmed() == m_diasInicial && moDiasLFinal->text().trimmed() == m_diasFinal && sala == m_sala) return;
    if (Grade.Editado() && ::MensagemConfirmacao(msg_MovimentacaoColetiva) != 6) {
        // The days go back before the room, so if restoring the room runs this method again, the
        // three filters already match and it returns at once. The abort then stops the action that
        // led here.
        moDiasLInicial->setText(m_diasInicial);
        moDiasLFinal->setText(m_diasFinal);
        m_carregando = true;
        if (m_sala.isEmpty()) seSalaAtual->Clear();
        else seSalaAtual->PesquisaCodigo(m_sala);
        m_carregando = false;
        throw EAbortSilencioso();
    }
    CarregaMatrizes();
}

void TfmrCadMovimentacaoColetivaI::seMatrizvdAfterLookup() {
    if (seMatriz->text().trimmed().isEmpty()) return;
    const int i = Grade.LinhaDaMatriz(seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString());
    if (i >= 0) gridMatrizes->setCurrentCell(i, Grade.Digitacao() == TGradeMovimentacaoColetiva::TDigitacao::Diferenca ? cDiferenca : cSaldoNovo);
}

void TfmrCadMovimentacaoColetivaI::daMovimentacaoExit() {
    if (saindoParaCancelar() || daMovimentacao->text().trimmed().isEmpty()) return;
    ValidaDataFutura(daMovimentacao);
}

void TfmrCadMovimentacaoColetivaI::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    // An unbalanced total is questioned, not forbidden: -3 on one sow and +2 on another asks about
    // -1, and an answer other than 6 stops the saving.
    if (Grade.DiferencaTotal() != 0 &&
        ::MensagemConfirmacao(msg_MovimentacaoColetivaDiferenca, {QString::number(Grade.DiferencaTotal())}) != 6)
        throw EAbortSilencioso();
}

void TfmrCadMovimentacaoColetivaI::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    TvdConnection* conexao = Ciclo.Conexao();
    TvdQuery param(conexao);
    // The limits are the same for all the sows, so they are read once, before the loop.
    param.SQL() = QStringList{QStringLiteral("SELECT * FROM emrParamValidacao WHERE nmTela = ") + TextoSQL(kTelaMovimento) +
                              QStringLiteral(" AND cdFase = 2")};
    param.Open();
    LocalizaCampo(param, kIdadeMediaMovimento);
    const QDate data = daMovimentacao->GetData();
    for (const TLinhaColetiva& l : Grade.Linhas()) {
        if (l.Diferenca == 0) continue;
        // The sign sets the direction. From 10 to 7 the difference is -3: flag S, 3 piglets, and
        // her farrowing is the origin. From 10 to 12 it is +2: flag R, 2 piglets, and her
        // farrowing is the destination. The other end is not filled in, as the lines are not
        // paired with each other.
        const QChar flag = l.Diferenca < 0 ? QLatin1Char('S') : QLatin1Char('R');
        THistoricoMatrizLactante h;
        TvdQuery historico(conexao);
        // Each sow gets a fresh history, because the date has to be checked against her own
        // operations before her movement is written.
        TmrMatrizLactanteController::CarregaOperacoesVizinhas(h, historico, Operacao(), l.cdMatriz, l.Matriz, flag, {}, {}, HojePrograma());
        ValidaDataOperacao(h, daMovimentacao, stDataMovimentacao, param, true);
        // The history's farrowing wins; the one from the grid row fills in when the history has
        // none.
        const QString parto = h.cdParto.isEmpty() ? l.cdParto : h.cdParto;
        TMovimentoMaternidade m;
        m.cdMovMaternidade = Codigo();
        m.cdEmpresa = vdAplicacao.GetEmpresa();
        m.dtMovimentacao = data;
        m.quantidade = qAbs(l.Diferenca);
        m.dtMediaNascimento = h.dtMediaNascimento;
        m.pesoMedioNascimento = h.PesoMedioNascimento;
        (flag == QLatin1Char('S') ? m.cdPartoOrigem : m.cdPartoDestino) = parto;
        mrSQLFirebird.GravaMovimentoMaternidade(qyGeral(), m);
        // Runs with the movement already written. A refusal names the sow, the quantity and the
        // date, then throws, so no later sow is processed.
        if (!mrSQLFirebird.AtualizaNascimentoMedioParto(qyGeral(), parto, true, false)) {
            ::MensagemErro(msg_eMovimentacaoNaoPermitida,
                           {QString::number(m.quantidade), FormataData(true, data),
                            RetornaNomeEvento(flag) + QStringLiteral(" (") + TmrMatrizLactanteController::RetornaTipoMatriz(flag).toLower() +
                                QStringLiteral(": ") + l.Matriz + QLatin1Char(')')});
            throw EAbortSilencioso();
        }
        // Logging is switched on just for this call and before the next code is drawn, so the
        // entry goes under the code of the movement just written.
        Ciclo.GravaLogAtivo = true;
        Ciclo.GravaLog();
        Ciclo.GravaLogAtivo = false;
        SetCodigo(ProximoCodigo());
    }
}

void TfmrCadMovimentacaoColetivaI::LimpaCampos() {
    // The guard covers the base clearing, whose changes are not typing. The reload that follows
    // drops the typed balances without asking, unlike VerificaFiltro.
    m_carregando = true;
    TfmrFormConfirmarCancelarCadFase::LimpaCampos();
    m_carregando = false;
    LimpaFiltrosSalvos();
    CarregaMatrizes();
}

void TfmrCadMovimentacaoColetivaI::FormClose() {
    // No selection is -1 and is stored as 0, the new balance; FormCreate reads the value back.
    GravaIniSistema(kSecao, QStringLiteral("TipoDigitacao"), QString::number(qMax(rgTipoDigitacao->ItemIndex(), 0)));
    // the hub goes to the last movement written, not to the code drawn after it
    bool numero = false;
    // GravaDados draws a code after each movement, the last one included: with 50, 51 and 52
    // written, Codigo is 53 and goes back to 52. A code that is not a number is left alone.
    const qint64 codigo = Codigo().trimmed().toLongLong(&numero);
    if (numero) SetCodigo(QString::number(codigo - 1));
    SetAtualizaContadoresAlerta(false);
    TfmrFormConfirmarCancelarCadFase::FormClose();
}
