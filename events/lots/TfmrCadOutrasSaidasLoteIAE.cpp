/*
 * One letter, m_tipoVenda, steers this variant of the purchase and sale form: it decides which
 * controls show and where they sit, which columns go out as NULL and how the date is checked.
 * PreparaTela sets the lookups up before the inherited preparation, which works on them, and then
 * lays the controls out. PreencheCampos reads the letter back from the stored movement.
 * PegaValoresMovimento lets the base collect the row first and then corrects it, partly by asking
 * which controls are hidden, so the layout must match the letter by then.
 */
#include "events/lots/TfmrCadOutrasSaidasLoteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

TfmrCadOutrasSaidasLoteIAE::TfmrCadOutrasSaidasLoteIAE(QWidget* parent) : TfmrCadCompraVendaBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadOutrasSaidasLoteIAE"));
    setWindowTitle(QStringLiteral("Outras Saídas"));
    rgTipoVenda = new TvdRadioGroup(vdPanel1);
    rgTipoVenda->setObjectName(QStringLiteral("rgTipoVenda"));
    rgTipoVenda->SetCaption(QStringLiteral(" Tipo "));
    rgTipoVenda->SetColumns(2);
    // ProximaLinha gives the next free row without reserving it; the window is made 46 taller
    // below to hold the 40 high group.
    rgTipoVenda->setGeometry(20, ProximaLinha(), 330, 40);
    rgTipoVenda->OnClick = [this] { rgTipoVendaClick(); };
    resize(width(), height() + 46);
    Peso->SetMaxLength(12);
}

void TfmrCadOutrasSaidasLoteIAE::PreparaTela() {
    GaranteCriacao();
    // The handler is off while the items and the index are set, so filling the group cannot change
    // m_tipoVenda or move controls.
    rgTipoVenda->OnClick = nullptr;
    rgTipoVenda->SetItems({QStringLiteral("&1 - ") + Traduz(QStringLiteral("Auto-consumo")),
                           QStringLiteral("&2 - ") + Traduz(QStringLiteral("Doação"))});
    if (Operacao() == QLatin1Char('I')) rgTipoVenda->SetItemIndex(0);
    rgTipoVenda->OnClick = [this] { rgTipoVendaClick(); };
    TipoMovimento = QLatin1Char('V');
    NomeOperacao = RetornaNomeMovimentoLote(QLatin1Char('V'), QString::number(cdFase));
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    // Phase 9 always counts as hospital and phase 7 never does; in the others the farm's
    // flHospital decides.
    const bool hospital = cdFase == 9 || (cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
    const QString fase = QString::number(cdFase);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    // A new exit in phase 4, for example, passes the list "4,H"; an existing one is tied to its
    // stored lot.
    if (Operacao() == QLatin1Char('I'))
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, fase + QStringLiteral(",H"), {}, hospital, 0);
    else
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), fase, {}, {}, hospital, 0);
    TfmrCadCompraVendaBaseIAE::PreparaTela();
    if (cdFase == 7) {
        const QString modo = Operacao() == QLatin1Char('I')   ? QStringLiteral("Inclusão")
                             : Operacao() == QLatin1Char('A') ? QStringLiteral("Alteração")
                                                              : QStringLiteral("Exclusão");
        stOperacaoTela->setText(Traduz(QStringLiteral("Venda de Desclassificado")) + QStringLiteral(" - ") + Traduz(modo));
        seLote->setEnabled(false);
    }
    rgTipoVendaClick();
    if (!pnLocalizacaoLote->isHidden()) PosicionaLocalizacaoLote();
}

void TfmrCadOutrasSaidasLoteIAE::PreencheCampos() {
    TfmrCadCompraVendaBaseIAE::PreencheCampos();
    // Without a stored movement there is no letter to read, and the current one stays.
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT flTipoVenda FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    if (!tipo.isEmpty()) m_tipoVenda = tipo.at(0).toUpper();
    rgTipoVenda->OnClick = nullptr;
    // For any other stored letter no option is marked. The click handler then finds index -1 and
    // leaves m_tipoVenda alone, so an 'L' or 'N' is written back as it was.
    if (m_tipoVenda == QLatin1Char('A'))
        rgTipoVenda->SetItemIndex(0);
    else if (m_tipoVenda == QLatin1Char('D'))
        rgTipoVenda->SetItemIndex(1);
    else
        rgTipoVenda->SetItemIndex(-1);
    rgTipoVenda->OnClick = [this] { rgTipoVendaClick(); };
}

// Applies the selected kind to the letter and rebuilds the rows below the weight. With stPeso at y
// 200, a donation puts the entity at 227, while 'L' and 'N' put value, invoice and entity at 227,
// 254 and 281. Kind 'A' hides the entity, so nothing needs moving.
void TfmrCadOutrasSaidasLoteIAE::rgTipoVendaClick() {
    if (rgTipoVenda->ItemIndex() == 0) m_tipoVenda = QLatin1Char('A');
    if (rgTipoVenda->ItemIndex() == 1) m_tipoVenda = QLatin1Char('D');
    const bool venda = m_tipoVenda == QLatin1Char('L') || m_tipoVenda == QLatin1Char('N');
    for (QWidget* w : {static_cast<QWidget*>(stValor), static_cast<QWidget*>(moValor), static_cast<QWidget*>(stNota),
                       static_cast<QWidget*>(seNota), static_cast<QWidget*>(btFichaNota)})
        w->setVisible(venda);
    const bool comEntidade = m_tipoVenda != QLatin1Char('A');
    stEntidade->setVisible(comEntidade);
    seEntidade->setVisible(comEntidade);
    const int linha = 27, base = stPeso->y() + linha;
    if (m_tipoVenda == QLatin1Char('D')) {
        stEntidade->setText(Traduz(QStringLiteral("Benefi&ciado")));
        seEntidade->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Beneficiados"));
        stEntidade->move(stEntidade->x(), base);
        seEntidade->move(seEntidade->x(), base);
    } else if (venda) {
        stEntidade->setText(Traduz(QStringLiteral("&Comprador")));
        seEntidade->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Compradores"));
        stValor->move(stValor->x(), base);
        moValor->move(moValor->x(), base);
        stNota->move(stNota->x(), base + linha);
        seNota->move(seNota->x(), base + linha);
        btFichaNota->move(seNota->x() + seNota->width() + 4, base + linha);
        stEntidade->move(stEntidade->x(), base + 2 * linha);
        seEntidade->move(seEntidade->x(), base + 2 * linha);
    }
    seEntidade->PosicionaBotoes();
}

void TfmrCadOutrasSaidasLoteIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadCompraVendaBaseIAE::PegaValoresMovimento(v);
    v.Valor.reset();
    // isHidden tells whether the control itself was hidden, which stays correct even while the
    // window is not on screen. A zero value is left unset.
    if (!moValor->isHidden() && moValor->GetValor() > 0) v.Valor = moValor->GetValor();
    if (seNota->isHidden()) v.cdNota = QStringLiteral("NULL");
    if (m_tipoVenda == QLatin1Char('A')) v.cdEntidade = QStringLiteral("NULL");
    // The mean birth date depends on the movement's date, so it is worked out only when both a lot
    // and a valid date are there.
    if (TemLote() && v.dtMovimentacao.isValid() && v.cdLote != QLatin1String("NULL")) {
        v.dtNascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), v.cdEmpresa, v.cdLote, v.cdFase, v.dtMovimentacao);
        qyGeral().Close();
    }
    v.flTipoVenda = QString(m_tipoVenda);
}

void TfmrCadOutrasSaidasLoteIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    // The inherited date checks run for 'N' alone; the other kinds only refuse a future date.
    if (m_tipoVenda == QLatin1Char('N')) TfmrCadCompraVendaBaseIAE::daMovimentacaoExit();
    if (daMovimentacao->GetData().isValid()) ValidaDataFutura(daMovimentacao);
}
