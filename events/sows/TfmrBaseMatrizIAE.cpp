/*
 * Builds the sow field and the collapsible index panel that the sow-event forms share, and answers
 * the lookup's results. A successful lookup runs seMatrizvdAfterLookup, which refreshes the panel
 * if it is open, reads the history through qyDadosMatriz into m_historico and publishes the
 * neighbouring events for the subclasses. A refused one runs seMatrizvdOnLookupError, which looks
 * for a specific explanation. The code "-1" stands for no sow throughout. PreparaTela restores the
 * panel's open or folded state from the ini file and FormClose saves it, so both must use the same
 * file, section and key.
 */
#include "events/sows/TfmrBaseMatrizIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/CoresMeta.h"
#include "core/herd/DataRelatorio.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Ini.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaMatriz.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/MarcaPreDescarte.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/util/FormHelpers.h"
#include "ui/util/FormPrincipal.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {

constexpr int kLarguraPainel = 220;
constexpr int kLarguraBotaoInfo = 12;
constexpr int kAlturaBotaoInfo = 48;

// Used both to build the file name, with ".ini" added in PreparaTela, and as the first argument of
// GravaValorINI in FormClose. Changing one use alone would lose the saved panel state.
const QString kSecaoIni = QStringLiteral("Sistema");
const QString kChaveInfo = QStringLiteral("Info");

// The panel's indices: caption, column, goal kind (0: none) and whether below the goal is good.
struct TIndicePainel {
    const char* legenda;
    // Serves three purposes: the field name read from the summary query, the suffix of the "lb"
    // and "db" object names and, in lower case, the key in m_valores. It has to match the query's
    // column and stay unique in the table.
    const char* coluna;
    // Passed to RetornaCorMetaConfig as the goal to compare with; pintaValores skips the rows
    // holding 0, which stay black.
    int tipoMeta;
    bool bomAbaixo;
};
// The order here is the order on screen, one grid row per entry. montaPainel, CarregaInfoMatriz
// and pintaValores all loop over this table, so a new index needs only a new line, provided the
// summary query returns its column.
const TIndicePainel kIndices[] = {
    {"Ciclo:", "nuCiclos", 0, false},           {"Raça:", "nmRaca", 0, false},
    {"Coberturas:", "Coberturas", 0, false},    {"Rep. Cio:", "RepCio", 0, false},
    {"% Rep. Cio:", "PercRepCio", 2, true},     {"IDC:", "IDCMedio", 3, true},
    {"Dias Gest.:", "PeriodoGestacao", 0, false}, {"Partos:", "Partos", 0, false},
    {"Média Vivos:", "MediaVivos", 10, false},  {"% Natim.:", "PercNatimorto", 14, true},
    {"% Mumif.:", "PercMumificado", 15, true},  {"% M. Nasc.:", "PercMortoAoNascer", 16, true},
    {"Peso Nasc.:", "PesoNasc", 11, false},     {"Desmames:", "Desmames", 0, false},
    {"Média Desm.:", "MediaDesmamados", 12, false}, {"Peso Desm.:", "PesoDesm", 13, false},
    {"Dias Lact.:", "DiasLactacao", 19, true}};

// Works on a copy of the widget's palette and changes one role, so the other colours stay as they
// were.
void pintaTexto(QWidget* w, QPalette::ColorRole papel, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
}

}  // namespace

TfmrBaseMatrizIAE::TfmrBaseMatrizIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrBaseMatrizIAE"));
    resize(640, 400);
    // Both queries are members that also have a Qt parent. They are destroyed before the QObject
    // base deletes its children and leave the child list then, so they are not deleted twice.
    qyInfo.setParent(this);  // follows SetConexao with the form's other queries
    m_historicoProprio.setParent(this);
    qyInfo.SetConnection(Ciclo.Conexao());
    m_historicoProprio.SetConnection(Ciclo.Conexao());
    // Points at a usable query from the start, so the lookup code can dereference it without a
    // null check; SetHistoricoMatriz keeps that true.
    qyDadosMatriz = &m_historicoProprio;

    stMatriz = new TvdStaticText(QStringLiteral("Matri&z"), vdPanel1);
    stMatriz->setObjectName(QStringLiteral("stMatriz"));
    stMatriz->vdGenero = geFeminino;
    stMatriz->SetvdRequiredField(true);
    stMatriz->setGeometry(20, AlturaFaixa + 18, 90, 21);
    seMatriz = new TvdSearch(vdPanel1);
    seMatriz->setObjectName(QStringLiteral("seMatriz"));
    seMatriz->setToolTip(QStringLiteral("Informe a matriz"));
    seMatriz->setGeometry(112, AlturaFaixa + 18, 150, 21);
    stMatriz->SetFocusControl(seMatriz);
    seMatriz->OnExit = [this](QObject* s) { eventoSaidaPeloBotaoCancelar(s); };
    // The call is virtual, so a subclass that overrides the method receives the lookup here
    // without wiring its own handler.
    seMatriz->vdAfterLookup = [this](QObject* s) { seMatrizvdAfterLookup(s); };
    seMatriz->vdOnLookupError = [this](QObject* s, bool& mostra) { seMatrizvdOnLookupError(s, mostra); };
    PrimeiroControle = seMatriz;

    btInfo = new TvdBitBtn(vdPanel1);
    btInfo->setObjectName(QStringLiteral("btInfo"));
    btInfo->setFixedSize(kLarguraBotaoInfo, kAlturaBotaoInfo);
    // Clicking the button leaves the focus where it is, so folding the panel does not make the sow
    // field run its exit event.
    btInfo->setFocusPolicy(Qt::NoFocus);
    btInfo->OnClick = [this] { btInfoClick(); };
    montaPainel();
}

TfmrBaseMatrizIAE::~TfmrBaseMatrizIAE() = default;

// Lays out the title across both columns of row 0 and then a caption and a value label for each
// index. Only the value labels go into m_valores, from where the loading and painting code fetches
// them.
void TfmrBaseMatrizIAE::montaPainel() {
    pnInfoMatriz = new TvdPanel(vdPanel1);
    pnInfoMatriz->setObjectName(QStringLiteral("pnInfoMatriz"));
    pnInfoMatriz->SetColor(Qt::white);
    pnInfoMatriz->BevelOuter = bvNone;
    pnInfoMatriz->SetvdPanelType(vdLine);
    auto* grade = new QGridLayout(pnInfoMatriz);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(1);
    vdLabel1 = new TvdLabel(pnInfoMatriz);
    vdLabel1->setObjectName(QStringLiteral("vdLabel1"));
    vdLabel1->setWordWrap(true);
    AplicaFonteTitulo(vdLabel1);
    PintaTextoCinza(vdLabel1);
    grade->addWidget(vdLabel1, 0, 0, 1, 2);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    fonte.setBold(false);  // set, or the form's bold font is inherited
    QFont negrito = fonte;
    negrito.setBold(true);
    int linha = 1;
    for (const TIndicePainel& i : kIndices) {
        auto* legenda = new TvdLabel(QString::fromUtf8(i.legenda), pnInfoMatriz);
        legenda->setObjectName(QStringLiteral("lb") + QLatin1String(i.coluna));
        legenda->setFont(fonte);
        PintaTextoCinza(legenda);
        auto* valor = new QLabel(pnInfoMatriz);
        valor->setObjectName(QStringLiteral("db") + QLatin1String(i.coluna));
        valor->setFont(negrito);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With no minimum width and an ignored size hint, a long text such as a breed name is cut
        // instead of widening the column.
        valor->setMinimumWidth(0);
        valor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        pintaTexto(valor, QPalette::WindowText, CorTColor(0));
        grade->addWidget(legenda, linha, 0);
        grade->addWidget(valor, linha, 1);
        // The lower-case key matches the lookups in this class and in ValorInfo; a key stored in
        // mixed case would not be found.
        m_valores.insert(QString::fromLatin1(i.coluna).toLower(), valor);
        ++linha;
    }
    // The empty row after the last index takes the spare height and keeps the others together at
    // the top. With the 17 entries in rows 1 to 17, linha is 18 here.
    grade->setRowStretch(linha, 1);
    grade->setColumnStretch(1, 1);
}

void TfmrBaseMatrizIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    // Taken after the base FormCreate, as the full width with the panel open. btInfoClick computes
    // both of its widths from it.
    m_largura = width();
    m_altura = height();
    CarregaBitmapsBotao(btInfo, QStringLiteral("REDUZIR"), QStringLiteral("REDUZIR_OVER"), QStringLiteral("REDUZIR_DOWN"));
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    ConfiguraPesquisaAnimal(p, true);
    AplicaPresetPesquisa(seMatriz, p);
}

// Ownership stays with the caller, which has to keep its query alive until it passes null or the
// form is gone.
void TfmrBaseMatrizIAE::SetHistoricoMatriz(TvdQuery* historico) { qyDadosMatriz = historico ? historico : &m_historicoProprio; }

void TfmrBaseMatrizIAE::resizeEvent(QResizeEvent* e) {
    TfmrFormConfirmarCancelarCadFase::resizeEvent(e);
    // A resize may arrive before montaPainel has created the panel.
    if (!pnInfoMatriz) return;
    const int topo = AlturaFaixa + 8;
    const int base = height() - 26 - 10 - 10;  // above Confirmar and Cancelar
    // Anchored to the right edge, leaving room for the button's strip: in a form 640 wide the
    // panel starts at 640 - 220 - 12 - 4 = 404. The height never drops below 40, even when the
    // form is too low for it.
    pnInfoMatriz->setGeometry(width() - kLarguraPainel - kLarguraBotaoInfo - 4, topo, kLarguraPainel, qMax(base - topo, 40));
    posicionaBotaoInfo();
}

void TfmrBaseMatrizIAE::posicionaBotaoInfo() {
    // Sits one pixel from the right edge, halfway down, and is raised so that no overlapping
    // sibling covers it.
    btInfo->move(vdPanel1->width() - btInfo->width() - 1, (vdPanel1->height() - btInfo->height()) / 2);
    btInfo->raise();
}

// Moves the form horizontally only and keeps its y, since folding changes just the width. Without
// a main window, or when the form is itself the main window, it stays put.
void TfmrBaseMatrizIAE::centraliza() {
    QWidget* principal = FormPrincipal();
    if (!principal || principal == this) return;
    move(principal->geometry().x() + (principal->width() - width()) / 2 + 2, y());
}

void TfmrBaseMatrizIAE::PreparaTela() {
    GaranteCriacao();
    seMatriz->SetvdConnection(Ciclo.Conexao());
    btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para reduzir a tela")));
    // isHidden tells whether the widget was hidden explicitly; isVisible would also be false for
    // as long as the form itself is not on screen.
    if (!btInfo->isHidden()) {
        // Folded is the starting choice and remains so when the form has no section yet or the
        // file cannot be read. A section with lines opens the panel only if its Info is "S".
        bool recolhe = true;
        try {
            const TIniFile ini(CaminhoIni(kSecaoIni + QStringLiteral(".ini")));
            const QString secao = objectName();
            // A section without lines leaves the panel open.
            if (ini.SectionExists(secao))
                recolhe = !ini.ReadSection(secao).isEmpty() && ini.ReadString(secao, kChaveInfo) != QLatin1String("S");
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("PreparaTela: ") + MensagemDaExcecao(e));
        }
        // btInfoClick toggles, so it may be called only while the panel is open; otherwise it
        // would unfold it.
        if (recolhe && !pnInfoMatriz->isHidden()) btInfoClick();
        posicionaBotaoInfo();
    }
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    if (!pnInfoMatriz->isHidden()) {
        // An insertion starts with an empty panel; the other modes show the sow held by the
        // lookup, or none if its code is empty.
        const QString cd = Operacao() == QLatin1Char('I') ? QStringLiteral("-1") : seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString();
        mostraInfo(cd.isEmpty() ? QStringLiteral("-1") : cd);
    }
}

void TfmrBaseMatrizIAE::btInfoClick() {
    if (!pnInfoMatriz->isHidden()) {
        CarregaBitmapsBotao(btInfo, QStringLiteral("EXPANDIR"), QStringLiteral("EXPANDIR_OVER"), QStringLiteral("EXPANDIR_DOWN"));
        btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para expandir a tela")));
        pnInfoMatriz->hide();
        // Computed from the stored full width and not from the current one, so repeated folding
        // does not shrink the form further. With m_largura at 640 and the panel 220 wide the form
        // becomes 420.
        resize((m_largura ? m_largura : width()) - pnInfoMatriz->width(), height());
        centraliza();
    } else {
        CarregaBitmapsBotao(btInfo, QStringLiteral("REDUZIR"), QStringLiteral("REDUZIR_OVER"), QStringLiteral("REDUZIR_DOWN"));
        btInfo->setToolTip(Traduz(QStringLiteral("Clique aqui para reduzir a tela")));
        // Lookups made while the panel is folded skip the indices query, so the panel may still
        // hold an earlier sow. Opening it compares the current code with m_matrizInfo and queries
        // again only if they differ; an empty field or code empties the panel.
        const QString matriz = seMatriz->text().trimmed().isEmpty() ? QStringLiteral("-1")
                                                                    : seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString();
        if (matriz.isEmpty() || matriz == QLatin1String("-1")) mostraInfo(QStringLiteral("-1"));
        else if (matriz != m_matrizInfo) mostraInfo(matriz);
        if (m_largura) resize(m_largura, height());
        centraliza();
        pnInfoMatriz->show();
    }
    posicionaBotaoInfo();
    update();
}

// Fills the labels from the first row of the summary. A sow without a row gets blank values but
// keeps the title; for "-1" the title is blank too.
void TfmrBaseMatrizIAE::CarregaInfoMatriz(TvdQuery& dados, const QString& cdMatriz) {
    TCursorEspera cursor;
    m_matrizInfo = cdMatriz;
    dados.SetConnection(Ciclo.Conexao());
    mrSQLFirebird.RetornaResumoPartosMatriz(dados, cdMatriz, {});
    vdLabel1->clear();
    const bool temLinha = cdMatriz != QLatin1String("-1") && dados.Active() && !dados.IsEmpty();
    if (temLinha) dados.First();
    for (const TIndicePainel& i : kIndices) {
        QLabel* valor = m_valores.value(QString::fromLatin1(i.coluna).toLower());
        valor->setText(temLinha ? dados.FindField(QLatin1String(i.coluna)).AsString().trimmed() : QString());
        // Back to black on each load, otherwise an index without a value or goal would keep the
        // colour of the sow shown before.
        pintaTexto(valor, QPalette::WindowText, CorTColor(0));
    }
    if (cdMatriz == QLatin1String("-1")) return;
    vdLabel1->setText(Traduz(QStringLiteral("Informações da Matriz:")) + QLatin1Char(' ') +
                      (temLinha ? dados.FindField(QStringLiteral("Matriz")).AsString().trimmed() : QString()));
    pintaValores();
}

void TfmrBaseMatrizIAE::mostraInfo(const QString& cdMatriz) {
    try {
        CarregaInfoMatriz(qyInfo, cdMatriz);
    } catch (const EAbortSilencioso&) {
        // A silent abort has to reach the caller, so it is not logged or turned into an empty
        // panel like other errors.
        throw;
    } catch (const std::exception& e) {
        // The indices are information only: the history and the checks go on without them.
        GravaLogSQL(QStringLiteral("CarregaInfoMatriz: ") + MensagemDaExcecao(e));
        vdLabel1->clear();
        for (QLabel* valor : std::as_const(m_valores)) valor->clear();
    }
}

// Colours the indices that have a goal by parsing the text already on the labels, so it must run
// after CarregaInfoMatriz has filled them. Blank or non-numeric texts are skipped and stay black.
void TfmrBaseMatrizIAE::pintaValores() {
    const int acima = RetornaCorTipoConfig(ContextoGranja.CorAcimaMeta);
    const int abaixo = RetornaCorTipoConfig(ContextoGranja.CorAbaixoMeta);
    for (const TIndicePainel& i : kIndices) {
        if (!i.tipoMeta) continue;
        QLabel* valor = m_valores.value(QString::fromLatin1(i.coluna).toLower());
        if (valor->text().isEmpty()) continue;
        double numero = 0;
        try {
            numero = ConverteFloat(valor->text());
        } catch (const std::exception&) {
            continue;
        }
        // The good side takes the "above" colour: for rates and intervals that is below the goal.
        const int cor = i.bomAbaixo ? RetornaCorMetaConfig(i.tipoMeta, abaixo, acima, numero)
                                    : RetornaCorMetaConfig(i.tipoMeta, acima, abaixo, numero);
        pintaTexto(valor, QPalette::WindowText, CorTColor(static_cast<quint32>(cor)));
    }
}

quint8 TfmrBaseMatrizIAE::PegaDiasGestacao() {
    // The code is set only while a refusal is being explained; at other times it is -1 and the
    // answer is 0.
    if (m_matrizRecusada < 0 || !Ciclo.Conexao()) return 0;
    return static_cast<quint8>(DiasDesdeUltimaCobertura(*Ciclo.Conexao(), m_matrizRecusada, HojePrograma()));
}

void TfmrBaseMatrizIAE::aplicaHistorico(const TOperacoesVizinhas& v) {
    OperacaoAnterior = v.anterior;
    OperacaoPosterior = v.proximo;
    cdOperacaoAnterior = v.codigoAnterior;
}

void TfmrBaseMatrizIAE::seMatrizvdAfterLookup(QObject*) {
    // Clears the neighbours first, so the early return, a non-numeric key or another mode cannot
    // leave those of the previous sow in place.
    aplicaHistorico({});
    if (seMatriz->text().trimmed().isEmpty()) {
        m_historico = {};
        if (!pnInfoMatriz->isHidden()) mostraInfo(QStringLiteral("-1"));
        return;
    }
    const QString cdMatriz = seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
    if (!pnInfoMatriz->isHidden()) mostraInfo(cdMatriz);
    const QChar modo = Operacao();
    const QDate hoje = HojePrograma();
    if (modo == QLatin1Char('I')) {
        qyDadosMatriz->SetConnection(Ciclo.Conexao());
        mrSQLFirebird.PreencheDadosMatriz(*qyDadosMatriz, cdMatriz, hoje, m_operacaoMatriz);
        m_historico = THistoricoMatriz::Le(*qyDadosMatriz);
        UltimaOperacao = m_operacaoMatriz;
        // Only the first letter of the reproductive state is passed on; an empty state becomes a
        // null QChar, because at(0) needs a non-empty string.
        const QString estado = seMatriz->RetornaCampo(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed();
        aplicaHistorico(m_historico.VizinhosInclusao(m_operacaoMatriz, estado.isEmpty() ? QChar() : estado.at(0)));
        marcaPreDescarte(seMatriz->RetornaCampo(QStringLiteral("flPreDescarte")).AsString().trimmed(), cdMatriz.toInt());
    } else if (modo == QLatin1Char('A')) {
        const QString chave = PegaValorChave();
        // When reloading is off the query is read as it stands, so the hub must have handed over
        // one that already holds this record's history.
        if (m_recarregaHistorico) {
            qyDadosMatriz->SetConnection(Ciclo.Conexao());
            mrSQLFirebird.PreencheDadosMatriz(*qyDadosMatriz, cdMatriz, hoje, m_operacaoMatriz, chave, chave);
        }
        m_historico = THistoricoMatriz::Le(*qyDadosMatriz);
        UltimaOperacao = m_historico.FlagMaisRecente();
        bool numero = false;
        const int codigo = chave.toInt(&numero);
        if (numero) aplicaHistorico(m_historico.VizinhosAlteracao(m_operacaoMatriz, codigo));
    }
}

void TfmrBaseMatrizIAE::marcaPreDescarte(const QString& flag, int cdMatriz) {
    // The current flag goes in and the result replaces it, so the mark of the previous sow is
    // known when the next one is looked up.
    PreDescarte = AplicaMarcaPreDescarte(stMatriz, seMatriz, flag, Ciclo.Conexao(), cdMatriz, PreDescarte);
}

// Turns the control's own message off and shows the explained refusal instead. It is turned back
// on when there is no connection or ExplicaRecusaMatriz found no explanation, so the user still
// gets a message.
void TfmrBaseMatrizIAE::seMatrizvdOnLookupError(QObject*, bool& mostraMensagem) {
    mostraMensagem = false;
    // Also reset on entry, since an exception during the explanation would skip the reset after
    // it.
    m_matrizRecusada = -1;
    if (!Ciclo.Conexao()) {
        mostraMensagem = true;
        return;
    }
    // The callback stores the refused sow before calling PegaDiasGestacao, which takes no argument
    // and reads her code from the member. A subclass override finds it through MatrizRecusada.
    const TRecusaMatriz r = ExplicaRecusaMatriz(*Ciclo.Conexao(), m_operacaoMatriz, seMatriz->text(), [this](int cd) {
        m_matrizRecusada = cd;
        return static_cast<int>(PegaDiasGestacao());
    });
    m_matrizRecusada = -1;
    if (!r.explicada) {
        mostraMensagem = true;
        return;
    }
    ::MensagemErro(r.texto, r.valores);
}

void TfmrBaseMatrizIAE::LimpaCampos() {
    // The subclasses clear their own fields; the base only drops the alert marks.
    LimpaAlertas();
    if (!pnInfoMatriz->isHidden()) mostraInfo(QStringLiteral("-1"));
}

void TfmrBaseMatrizIAE::FormClose() {
    // Every sow event changes what the dashboard alerts count.
    SetAtualizaContadoresAlerta(true);
    TfmrFormConfirmarCancelarCadFase::FormClose();
    // The section is the form's object name, so each subclass keeps its own state as long as its
    // name is unique and does not change.
    GravaValorINI(kSecaoIni, objectName(), kChaveInfo, pnInfoMatriz->isHidden() ? QStringLiteral("N") : QStringLiteral("S"));
}

QString TfmrBaseMatrizIAE::eventoFormataDataCalendario(const QString& texto) {
    return FormataDataCalendarioRelatorio(texto);
}
