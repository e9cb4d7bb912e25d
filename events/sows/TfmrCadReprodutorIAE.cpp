#include "events/sows/TfmrCadReprodutorIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLabel>

namespace {
const TLimiteLido kPesoEntradaReprodutor{{QStringLiteral("fmrCadReprodutorIAE")}, {0}, QStringLiteral("PesoEntrada")};
constexpr int kRotulo = 20, kCampo = 170, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(kRotulo, 0, 145, 21);
    s->SetFocusControl(campo);
    campo->move(kCampo, 0);
    return s;
}

const QString kMensagemRaca = QStringLiteral(
    "Este %p já registrou cobertura na granja.\r\rPara preservar o produto selecionado na cobertura o Mirel impede a "
    "alteração da raça do %p.\rPara fazer esta alteração primeiro exclua TODAS as operações registradas no Mirel e que "
    "envolvam este %p (coberturas, partos, desmames, etc).\r\rEssa não é uma operação recomendada pois interfere nos "
    "cruzamentos.\r\rEm caso de dúvida, entre em contato com o suporte.");
}  // namespace

TfmrCadReprodutorIAE::TfmrCadReprodutorIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadReprodutorIAE"));
    setWindowTitle(QStringLiteral("Reprodutor"));
    resize(460, 420);
    QWidget* p = vdPanel1;

    raTipo = new TvdRadioGroup(p);
    raTipo->setObjectName(QStringLiteral("raTipo"));
    raTipo->SetColumns(2);
    raTipo->SetItems({QStringLiteral("Reprodutor"), QStringLiteral("Sêmen")});
    raTipo->SetItemIndex(0);
    raTipo->setGeometry(kRotulo, kTopo, 300, 34);

    edId1 = CriaControle<TvdEdit>(p, "edId1", 110);
    edId1->setMaxLength(10);
    stId1 = rotulo(p, "stId1", QStringLiteral("&Brinco"), edId1);
    stId1->SetvdRequiredField(true);
    // "@" marks retired semen and dead animals: never typed nor pasted here
    connect(edId1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('@'))) return;
        const int pos = edId1->cursorPosition() - t.left(edId1->cursorPosition()).count(QLatin1Char('@'));
        edId1->setText(QString(t).remove(QLatin1Char('@')));
        edId1->setCursorPosition(pos);
    });
    edId1->OnExit = [this](QObject*) { edId1Exit(); };
    edId2 = CriaControle<TvdEdit>(p, "edId2", 110);
    edId2->setMaxLength(12);
    stId2 = rotulo(p, "stId2", QStringLiteral("&Mossa"), edId2);

    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    stNota = rotulo(p, "stNota", QStringLiteral("Núm&ero da nota"), seNota);
    seNota->Config.vdTableName = QStringLiteral("evdNota");
    seNota->Config.vdPrimaryKeyName = QStringLiteral("cdNota");
    seNota->Config.vdSearchFields = seNota->Config.vdTextFields = {QStringLiteral("nuNota")};
    seNota->Config.vdOrderFields = {QStringLiteral("dtNota DESC"), QStringLiteral("nuNota")};
    seNota->Config.vdGridFields = {QStringLiteral("nuNota;Número;80"), QStringLiteral("dtNota;Data;80"),
                                   QStringLiteral("vlNota;Valor;80")};
    seNota->vdSearchFormCaption = QStringLiteral("Notas");
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };

    daEntrada = CriaControle<TvdDate>(p, "daEntrada", 100);
    Statictext5 = rotulo(p, "Statictext5", QStringLiteral("&Data de entrada"), daEntrada);
    Statictext5->SetvdRequiredField(true);
    Statictext5->vdGenero = geFeminino;
    daNascimento = CriaControle<TvdDate>(p, "daNascimento", 100);
    vdStaticText1 = rotulo(p, "vdStaticText1", QStringLiteral("&Data de nascimento"), daNascimento);
    vdStaticText1->vdGenero = geFeminino;
    lbIdade = new QLabel(p);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    lbIdade->resize(120, 16);
    for (TvdDate* d : {daEntrada, daNascimento}) d->OnExit = [this, d](QObject*) { daEntradaExit(d); };

    PesoEntrada = CriaNumero(p, "PesoEntrada", 1, 80);
    PesoEntrada->SetMaxLength(5);
    stPeso = rotulo(p, "stPeso", QStringLiteral("&Peso de entrada"), PesoEntrada);
    stPeso->SetvdRequiredField(true);
    PesoEntrada->OnExit = [this](QObject*) { PesoEntradaExit(); };
    vlCompra = CriaNumero(p, "vlCompra", 2, 100);
    stValor = rotulo(p, "stValor", QStringLiteral("&Valor de compra"), vlCompra);
    connect(vlCompra, &QLineEdit::textChanged, this, [this] { vlCompraChange(); });

    seRaca = CriaControle<TvdSearch>(p, "seRaca", 200);
    Statictext2 = rotulo(p, "Statictext2", QStringLiteral("&Raça"), seRaca);
    Statictext2->SetvdRequiredField(true);
    Statictext2->vdGenero = geFeminino;
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 200);
    Statictext1 = rotulo(p, "Statictext1", QStringLiteral("&Fornecedor"), seEntidade);

    pnTipoMacho = new TvdPanel(p);
    pnTipoMacho->setObjectName(QStringLiteral("pnTipoMacho"));
    pnTipoMacho->resize(430, 92);
    pnTipoMacho->BevelOuter = bvNone;
    rgTipoMacho = new TvdRadioGroup(pnTipoMacho);
    rgTipoMacho->setObjectName(QStringLiteral("rgTipoMacho"));
    rgTipoMacho->SetCaption(QStringLiteral(" Tipo * "));
    rgTipoMacho->SetItems({QStringLiteral("Utilizado em inseminação artificial (I.A.)"), QStringLiteral("Utilizado em monta natural"),
                           QStringLiteral("Rufião")});
    rgTipoMacho->SetItemIndex(0);
    rgTipoMacho->setGeometry(kRotulo, 4, 400, 84);

    pnSemenDesativado = new TvdPanel(p);
    pnSemenDesativado->setObjectName(QStringLiteral("pnSemenDesativado"));
    pnSemenDesativado->resize(430, 30);
    pnSemenDesativado->BevelOuter = bvNone;
    ckNaoUtilizado = new TvdCheckBox(QStringLiteral("Desativar a utilização desse sêmen no sistema"), pnSemenDesativado);
    ckNaoUtilizado->setObjectName(QStringLiteral("ckNaoUtilizado"));
    ckNaoUtilizado->setGeometry(kRotulo, 6, 380, 18);
    ckNaoUtilizado->OnClick = [this] { ckNaoUtilizadoClick(); };
    PrimeiroControle = edId1;
}

void TfmrCadReprodutorIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    lbIdade->clear();
    setWindowTitle(termoMacho());
    // rebuilt without firing the kind handler
    raTipo->OnClick = nullptr;
    raTipo->SetItems({Traduz(termoMacho()), Traduz(QStringLiteral("Sêmen"))});
    raTipo->SetItemIndex(0);
    raTipo->OnClick = [this] { raTipoClick(); };
    stId1->setText(QStringLiteral("&") + Traduz(ContextoGranja.ID1.nome));
    stId2->setText(QStringLiteral("&") + Traduz(ContextoGranja.ID2.nome));
    const bool semId2 = ContextoGranja.ID2.codigo == QLatin1String("N");
    stId2->setVisible(!semId2);
    edId2->setVisible(!semId2);
}

QString TfmrCadReprodutorIAE::termoMacho() const {
    const QString t = ContextoGranja.TermoReprodutor();
    return t.isEmpty() ? QStringLiteral("Reprodutor") : t;
}

bool TfmrCadReprodutorIAE::Semen() const { return raTipo->ItemIndex() == 1; }

void TfmrCadReprodutorIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrReprodutor"));
    SetCampoChave(QStringLiteral("cdReprodutor"));
    ControleChave = nullptr;
}

void TfmrCadReprodutorIAE::PreparaTela() {
    const bool insercao = Operacao() == QLatin1Char('I');
    for (TvdSearch* s : {seNota, seRaca, seEntidade}) s->SetvdConnection(Ciclo.Conexao());

    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("S"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, insercao);
    TPresetPesquisa raca;
    QStringList racas;
    mrSQLFirebird.RetornaRacas(racas, QStringLiteral("cdRaca"), insercao);
    ConfiguraPesquisaRaca(raca, racas.join(QLatin1Char('\n')));
    raca.vdSearchFormCaption = QStringLiteral("Raças");
    raca.vdSearchFields = raca.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
    raca.vdFormName = QStringLiteral("fmrCadRacaIAE");
    AplicaPresetPesquisa(seRaca, raca);
    seRaca->Config.vdSQL = racas;
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    setWindowTitle(termoMacho() + QStringLiteral(" / Sêmen"));
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    vlCompra->SetvdSufix(Traduz(QStringLiteral("R$")));
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta) && (insercao || !m_notaGravada.isEmpty()));
    if (insercao) daEntrada->SetData(HojePrograma());
    AjustaTipoReprodutor();
    PosicionaIdade();
}

void TfmrCadReprodutorIAE::FormShow() {
    TfmrFormConfirmarCancelarCadFase::FormShow();
    raTipoClick();
}

void TfmrCadReprodutorIAE::raTipoClick() {
    try {
        AjustaTipoReprodutor();
    } catch (...) {
        PosicionaIdade();
        throw;
    }
    PosicionaIdade();
    if (Operacao() == QLatin1Char('I') && edId1->isVisible()) edId1->setFocus(Qt::OtherFocusReason);
}

void TfmrCadReprodutorIAE::AjustaTipoReprodutor() {
    const bool semen = Semen();
    const bool insercao = Operacao() == QLatin1Char('I');
    const bool semId2 = ContextoGranja.ID2.codigo == QLatin1String("N");
    if (semen) {
        stId1->setText(Traduz(QStringLiteral("&Identificação")));
        stPeso->SetvdRequiredField(false);
        const bool nascimento = MostraDataNascimentoSemen();
        for (QWidget* w : {static_cast<QWidget*>(vdStaticText1), static_cast<QWidget*>(daNascimento), static_cast<QWidget*>(lbIdade)})
            w->setVisible(nascimento);
        rgTipoMacho->SetItemIndex(0);
        pnTipoMacho->hide();
        pnSemenDesativado->setVisible(!insercao);
        if (!seNota->text().isEmpty()) seNota->Clear();
        for (QWidget* w : {static_cast<QWidget*>(stPeso), static_cast<QWidget*>(PesoEntrada), static_cast<QWidget*>(stId2),
                           static_cast<QWidget*>(edId2), static_cast<QWidget*>(stNota), static_cast<QWidget*>(seNota),
                           static_cast<QWidget*>(btFichaNota), static_cast<QWidget*>(stValor), static_cast<QWidget*>(vlCompra)})
            w->hide();
    } else {
        stId1->setText(QStringLiteral("&") + Traduz(ContextoGranja.ID1.nome));
        for (QWidget* w : {static_cast<QWidget*>(vdStaticText1), static_cast<QWidget*>(daNascimento), static_cast<QWidget*>(lbIdade),
                           static_cast<QWidget*>(stPeso), static_cast<QWidget*>(PesoEntrada), static_cast<QWidget*>(stValor),
                           static_cast<QWidget*>(vlCompra)})
            w->show();
        stPeso->SetvdRequiredField(true);
        if (insercao) rgTipoMacho->SetItemIndex(0);
        pnTipoMacho->show();
        pnSemenDesativado->hide();
        stId2->setVisible(!semId2);
        edId2->setVisible(!semId2);
        for (QWidget* w : {static_cast<QWidget*>(stNota), static_cast<QWidget*>(seNota), static_cast<QWidget*>(btFichaNota)})
            w->setVisible(!m_reposicaoInterna);
    }
    if (Operacao() == QLatin1Char('A') && !m_situacaoGravada.isEmpty() && m_situacaoGravada != QLatin1String("A")) {
        edId1->setEnabled(false);
        edId2->setEnabled(false);
        raTipo->setEnabled(false);
    }
}

int TfmrCadReprodutorIAE::AjustaAlturaPaineis() {
    const QList<QPair<QWidget*, QWidget*>> linhas{{stId1, edId1},        {stId2, edId2},   {stNota, seNota},
                                                 {Statictext5, daEntrada}, {vdStaticText1, daNascimento},
                                                 {stPeso, PesoEntrada},    {stValor, vlCompra}, {Statictext2, seRaca},
                                                 {Statictext1, seEntidade}};
    int y = raTipo->y() + raTipo->height() + 10;
    for (auto [r, c] : linhas) {
        if (c->isHidden()) continue;
        r->move(r->x(), y);
        c->move(c->x(), y);
        y += kLinha;
    }
    btFichaNota->move(seNota->x() + seNota->width() + 4, seNota->y());
    for (TvdPanel* pn : {pnTipoMacho, pnSemenDesativado}) {
        if (pn->isHidden()) continue;
        pn->move(0, y);
        y += pn->height();
    }
    return y;
}

void TfmrCadReprodutorIAE::PosicionaIdade() {
    const int paineis = AjustaAlturaPaineis();
    resize(width(), paineis + AlturaFaixa + 70);
    lbIdade->move(daNascimento->x() + daNascimento->width() + 6, daNascimento->y() + 3);
}

bool TfmrCadReprodutorIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

void TfmrCadReprodutorIAE::recusa(QWidget* foco, const QString& mensagem, const QStringList& valores) {
    ::MensagemErro(mensagem, valores);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrCadReprodutorIAE::daEntradaExit(TvdDate* sender) {
    if (saindoParaCancelar()) return;
    const QDate entrada = daEntrada->GetData(), nascimento = daNascimento->GetData();
    if (entrada.isValid()) ValidaDataFutura(daEntrada);
    if (sender == daNascimento && entrada.isValid() && nascimento.isValid() && nascimento > entrada)
        recusa(daNascimento, Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p.")),
               {QStringLiteral("de nascimento"), QStringLiteral(" de entrada na granja")});
    if (entrada.isValid() && nascimento.isValid() && !daNascimento->isHidden())
        lbIdade->setText(QStringLiteral("(") + QString::number(nascimento.daysTo(entrada)) + QStringLiteral(" dias)"));
    else
        lbIdade->clear();
}

void TfmrCadReprodutorIAE::edId1Exit() {
    if (!dsDadosCad) return;
    if (!ValidaIdentificacaoAnimal(*Ciclo.Conexao(), Operacao() == QLatin1Char('I') ? nullptr : dsDadosCad, btCancelar, edId1,
                                   QString(Operacao()), QStringLiteral("cdReprodutor"), QStringLiteral("emrReprodutor")))
        recusa(edId1, msg_eReprodutorJahCadastrado, {termoMacho().toLower(), edId1->text().trimmed()});
}

void TfmrCadReprodutorIAE::PesoEntradaExit() {
    if (saindoParaCancelar() || PesoEntrada->GetValor() == 0) return;
    TLimitesValidacao l;
    if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, kPesoEntradaReprodutor, l))
        ValidaLimitesEdicao(l, PesoEntrada, stPeso, PesoEntrada->GetValor(), stPeso->text().remove(QLatin1Char('&')).toLower(),
                            QStringLiteral("Kg"), 3);
}

void TfmrCadReprodutorIAE::vlCompraChange() { stValor->SetvdMostraAlerta(vlCompra->GetValor() <= 0); }

void TfmrCadReprodutorIAE::ckNaoUtilizadoClick() {
    if (m_preenchendo || ckNaoUtilizado->Checked() || saindoParaCancelar()) return;
    const QString id = TmrCustomSQL::RetiraSufixoIdentificacao(edId1->text()).trimmed();
    const QString outro = mrSQLFirebird.ReprodutorAtivoComIdentificacao(qyGeral(), vdAplicacao.GetEmpresa(), id,
                                                                        Operacao() == QLatin1Char('I') ? QString() : PegaValorChave());
    if (outro.isEmpty()) return;
    ::MensagemErro(msg_eReprodutorJahCadastrado, {termoMacho().toLower(), id});
    m_preenchendo = true;
    ckNaoUtilizado->SetChecked(true);
    m_preenchendo = false;
    throw EAbortSilencioso();
}

void TfmrCadReprodutorIAE::seNotavdAfterLookup() {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (nota.isEmpty()) {
        seEntidade->setEnabled(!m_reposicaoInterna);
        return;
    }
    const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
    if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    seEntidade->setEnabled(false);
}

void TfmrCadReprodutorIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadReprodutorIAE::btConfirmarClick() {
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, vlCompra->GetValor() - m_vlCompraGravado)) return;
    TfmrFormConfirmarCancelarCadFase::btConfirmarClick();
}

TmrCustomSQL::TCadastroReprodutor TfmrCadReprodutorIAE::cadastro() const {
    TmrCustomSQL::TCadastroReprodutor m;
    m.cdEmpresa = vdAplicacao.GetEmpresa();
    m.cdEntidade = m_reposicaoInterna ? QStringLiteral("0") : CodigoEscolhido(seEntidade, "cdEntidade");
    m.cdRaca = CodigoEscolhido(seRaca, "cdRaca");
    m.semen = Semen();
    m.Id1 = edId1->text();
    if (!m.semen) {
        m.cdNota = CodigoEscolhido(seNota, "cdNota");
        m.Id2 = edId2->isHidden() ? QString() : edId2->text();
        m.dtNascimento = daNascimento->isHidden() ? QDate() : daNascimento->GetData();
        m.PesoEntrada = PesoEntrada->GetValor();
        m.vlCompra = vlCompra->GetValor();
        m.tipoMacho = rgTipoMacho->ItemIndex();
    }
    m.dtEntrada = daEntrada->GetData();
    m.desativacao = m.semen && !pnSemenDesativado->isHidden();
    m.desativado = m.desativacao && ckNaoUtilizado->Checked();
    return m;
}

void TfmrCadReprodutorIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    const QString macho = termoMacho();
    if (Operacao() == QLatin1Char('A') && daEntrada->text() != m_entradaGravada) {
        const QString motivo = mrSQLFirebird.EventoAntesDaEntradaReprodutor(qyGeral(), PegaValorChave(), daEntrada->GetData());
        if (!motivo.isEmpty())
            recusa(daEntrada, QStringLiteral("Operação não permitida. %p"),
                   {QStringLiteral("Este ") + macho + QLatin1Char(' ') + Traduz(motivo) +
                    QStringLiteral(" com data anterior a data de entrada que você está informando.")});
    }
    const QString nota = Semen() ? QString() : CodigoEscolhido(seNota, "cdNota");
    if (EhIntegradora(Integradoras::Pollenta) && !nota.isEmpty()) {
        const TvdField f = seNota->RetornaCampo(QStringLiteral("dtNota"));
        const QDate dtNota = f.IsNull() ? QDate() : f.AsDate(), entrada = daEntrada->GetData();
        if (dtNota.isValid() && entrada.isValid() &&
            (qAbs(dtNota.daysTo(entrada)) > 2 || dtNota.month() != entrada.month() || dtNota.year() != entrada.year()))
            recusa(daEntrada, QStringLiteral("A data de entrada do ") + macho +
                                  QStringLiteral(" na granja deve ser igual à data da nota fiscal Pollenta.\r\rData de entrada: ") +
                                  entrada.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rData da nota: ") +
                                  dtNota.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // the multiplier edition keeps the breed a covering was recorded with
    if (Operacao() == QLatin1Char('A') && RetornaCodigoSistema() == 12 && CodigoEscolhido(seRaca, "cdRaca") != m_racaGravada &&
        mrSQLFirebird.CoberturaUsaValor(qyGeral(), QStringLiteral("cdReprodutor"), PegaValorChave())) {
        const QString item = raTipo->Items().value(raTipo->ItemIndex());
        recusa(seRaca, Traduz(kMensagemRaca, QStringLiteral("msg_eAlterarRacaReprodutorAposCobertura")), {item, item, item});
    }
}

bool TfmrCadReprodutorIAE::ValidaPeriodoNaAlteracao() {
    return daEntrada->text() != m_entradaGravada || CodigoEscolhido(seNota, "cdNota") != m_notaGravada;
}

void TfmrCadReprodutorIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const auto m = cadastro();
    if (Operacao() == QLatin1Char('I')) {
        mrSQLFirebird.InsereCadastroReprodutor(qyGeral(), Codigo(), m);
        return;
    }
    if (!mrSQLFirebird.AlteraCadastroReprodutor(qyGeral(), PegaValorChave(), m, HojePrograma())) {
        ::MensagemErro(QStringLiteral("Essa quantidade de animais (%p) não está disponível em %p para a operação de %p."),
                       {QStringLiteral("1"), FormataDataCalendario(false, m.dtEntrada),
                        QStringLiteral("\"Cadastro de ") + termoMacho() + QStringLiteral("\" a partir de uma reposição interna")});
        daEntrada->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
}

void TfmrCadReprodutorIAE::ExcluiDados() {
    // what refers to him goes first: the row itself would be refused otherwise
    mrSQLFirebird.ExcluiDependentesReprodutor(qyGeral(), vdAplicacao.GetEmpresa(), PegaValorChave());
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
}

void TfmrCadReprodutorIAE::LimpaCampos() {
    LimpaAlertas();
    edId1->clear();
    edId2->clear();
    lbIdade->clear();
}

void TfmrCadReprodutorIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    m_preenchendo = true;
    const TvdQuery& d = *dsDadosCad;
    auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    raTipo->OnClick = nullptr;
    raTipo->SetItemIndex(campo("flEhSemen").AsString().trimmed() == QLatin1String("S") ? 1 : 0);
    raTipo->OnClick = [this] { raTipoClick(); };
    const bool temMov = !campo("cdMovAnimais").IsNull();
    if (!campo("cdEntidade").IsNull()) {
        m_reposicaoInterna = campo("cdEntidade").AsInteger() == 0 && temMov;
        // the farm itself (entity 0) is not offered as a supplier
        if (campo("cdEntidade").AsInteger() != 0) seEntidade->PesquisaCodigo(campo("cdEntidade").AsString().trimmed());
        seEntidade->setEnabled(!temMov);
    }
    m_racaGravada = campo("cdRaca").IsNull() ? QString() : campo("cdRaca").AsString().trimmed();
    if (!m_racaGravada.isEmpty()) seRaca->PesquisaCodigo(m_racaGravada);
    edId1->setText(campo("Id1").AsString().trimmed());
    if (!campo("Id2").IsNull()) edId2->setText(campo("Id2").AsString().trimmed());
    if (!campo("dtEntrada").IsNull()) daEntrada->SetData(campo("dtEntrada").AsDate());
    m_entradaGravada = daEntrada->text();
    if (!campo("dtNascimento").IsNull()) daNascimento->SetData(campo("dtNascimento").AsDate());
    if (!campo("PesoEntrada").IsNull()) PesoEntrada->SetValor(campo("PesoEntrada").AsFloat());
    m_vlCompraGravado = campo("vlCompra").IsNull() ? 0 : campo("vlCompra").AsFloat();
    if (m_vlCompraGravado > 0) vlCompra->SetValor(m_vlCompraGravado);
    int tipo = 0;
    if (campo("flUtilizadoEmInseminacao").AsString().trimmed() == QLatin1String("S")) tipo = 0;
    if (campo("flUtilizadoEmMontaNatural").AsString().trimmed() == QLatin1String("S")) tipo = 1;
    if (campo("flRufiao").AsString().trimmed() == QLatin1String("S")) tipo = 2;
    rgTipoMacho->SetItemIndex(tipo);
    m_situacaoGravada = campo("flSituacao").AsString().trimmed();
    ckNaoUtilizado->SetChecked(Semen() && m_situacaoGravada == QLatin1String("D"));
    const QString nota = campo("cdNota").IsNull() ? QString() : campo("cdNota").AsString().trimmed();
    if (!nota.isEmpty() && nota != QLatin1String("-1")) {
        seNota->PesquisaCodigo(nota);
        m_notaGravada = nota;
    }
    if (!daNascimento->isHidden() && daNascimento->GetData().isValid() && daEntrada->GetData().isValid())
        lbIdade->setText(QStringLiteral("(") + QString::number(daNascimento->GetData().daysTo(daEntrada->GetData())) +
                         QStringLiteral(" dias)"));
    m_preenchendo = false;
}
