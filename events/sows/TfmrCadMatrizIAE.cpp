/*
 * Registers, changes and deletes one sow or gilt in emrMatriz, including a sow bought already
 * pregnant. The constructor builds the controls, FormCreate applies the farm's terms, and
 * PreparaTela prepares the lookups and the defaults of the current operation. PreencheCampos loads
 * a stored record and keeps copies of some values (entry date, breed, invoice, cycle, purchase
 * value), which later steps compare with the screen. The exit handlers propose dates and check
 * limits, and a refusal ends in an exception that stops the caller. On saving, cadastro() gathers
 * the controls into one structure and TmrCustomSQL does the writing.
 */
#include "events/sows/TfmrCadMatrizIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Ini.h"
#include "core/util/Sistemas.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {
// Must stay ahead of the limits below, which read it while they are initialized: within one source
// file such constants are initialized in the order they are written.
const QStringList kTelaMatriz{QStringLiteral("fmrCadMatrizIAE")};
const TLimiteLido kNuCiclos{kTelaMatriz, {0}, QStringLiteral("nuCiclos")};
const TLimiteLido kIdadeEntrada{kTelaMatriz, {0}, QStringLiteral("IdadeEntrada")};
const TLimiteLido kIdadeEntradaLeitoa{kTelaMatriz, {0}, QStringLiteral("IdadeEntradaLeitoa")};
const TLimiteLido kPesoEntrada{kTelaMatriz, {0}, QStringLiteral("PesoEntrada")};
const TLimiteLido kPesoEntradaLeitoa{kTelaMatriz, {0}, QStringLiteral("PesoEntradaLeitoa")};
// The youngest age at a gilt's first covering: the covering's own row.
const TLimiteLido kNascCoberturaMarra{{QStringLiteral("fmrCadCoberturaIAE")}, {1}, QStringLiteral("Nasc_CoberturaMarra")};
// Left edge of the labels, left edge of the fields and height of a row, in pixels. AjustaTela uses
// the same row height when it restacks the fields.
constexpr int kRotulo = 20, kCampo = 200, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 175, kCampo);
}

// Takes the key first and the text second, the reverse of Traduz, so that the key leads at the
// call sites.
QString textoChave(const QString& chave, const QString& texto) { return Traduz(texto, chave); }

const QString kMsgRacaAposCobertura = QStringLiteral(
    "Esta matriz já registrou cobertura de seleção na granja.\r\rPara preservar o produto selecionado na cobertura o Mirel "
    "impede a alteração da raça da matriz.\rPara fazer esta alteração primeiro exclua TODAS as operações registradas no Mirel "
    "para essa matriz (coberturas, partos, desmames, etc).\r\rEssa não é uma operação recomendada pois interfere nos "
    "cruzamentos de seleção.\r\rEm caso de dúvida, entre em contato com o suporte.");

QString nomeId(const TIdentificacaoAnimal& id) { return Traduz(id.nome); }

// Turns the index of the entry reason into its stored letter: 0 gives R, 1 S, 2 A and 3 I. The
// clamp turns -1, no selection, into R. The letters follow the item order of rgMotivoEntrada and
// the "RSAI" search in PreencheCampos, so the three must change together.
QChar letraMotivo(int i) {
    static const char letras[] = "RSAI";
    return QLatin1Char(letras[qBound(0, i, 3)]);
}

}  // namespace

// Lays the form out at its full width of 800: the fields on the left and the help on the cycle
// from x = 470. FormCreate then hides the help and narrows the window.
TfmrCadMatrizIAE::TfmrCadMatrizIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadMatrizIAE"));
    setWindowTitle(QStringLiteral("Matriz"));
    resize(470 + 330, 520);
    QWidget* p = vdPanel1;

    rgTipoFemea = new TvdRadioGroup(p);
    rgTipoFemea->setObjectName(QStringLiteral("rgTipoFemea"));
    rgTipoFemea->SetColumns(3);
    rgTipoFemea->SetItems({QStringLiteral("Marrã"), QStringLiteral("&Matriz"), QStringLiteral("&Matriz Gestante")});
    rgTipoFemea->SetItemIndex(0);
    rgTipoFemea->setGeometry(kRotulo, kTopo, 420, 34);
    // Connected after the first selection, because the handler uses nuCiclos, the covering
    // controls and others that are only built further down.
    rgTipoFemea->OnClick = [this] { rgTipoFemeaClick(); };

    int y = kTopo + 44;
    edId1 = CriaControle<TvdEdit>(p, "edId1", 120);
    edId1->setMaxLength(10);
    stId1 = rotulo(p, "stId1", QStringLiteral("&Brinco"), edId1, y);
    stId1->SetvdRequiredField(true);
    // "@" marks the identifications of dead animals: never typed nor pasted here
    connect(edId1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('@'))) return;
        // The cursor moves back by the number of "@" found before it. Typing "@" after AB in AB1
        // gives AB@1 with the cursor at 3; one mark is removed, so the cursor goes to 2 in AB1.
        const int pos = edId1->cursorPosition() - t.left(edId1->cursorPosition()).count(QLatin1Char('@'));
        // setText does not emit textEdited, so the handler does not call itself; it does move the
        // cursor to the end, which is why the position is set again afterwards.
        edId1->setText(QString(t).remove(QLatin1Char('@')));
        edId1->setCursorPosition(pos);
    });
    edId1->OnExit = [this](QObject*) { edId1Exit(); };
    edId2 = CriaControle<TvdEdit>(p, "edId2", 120);
    edId2->setMaxLength(12);
    // y advances inside the argument, before the call, so whatever uses y right after a label,
    // such as the small buttons, lands on that same row.
    stId2 = rotulo(p, "stId2", QStringLiteral("&Mossa"), edId2, y += kLinha);

    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    stNota = rotulo(p, "stNota", QStringLiteral("Núm&ero da nota"), seNota, y += kLinha);
    ConfiguraPesquisaNota(seNota, QStringLiteral("S"));
    seNota->vdSearchFormCaption = QStringLiteral("Notas");
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->move(kCampo + 154, y);
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };

    nuCiclos = CriaNumero(p, "nuCiclos", 0, 60);
    stCiclo = rotulo(p, "stCiclo", QStringLiteral("&Ciclo (Partos)"), nuCiclos, y += kLinha);
    stCiclo->SetvdRequiredField(true);
    nuCiclos->OnExit = [this](QObject*) { nuCiclosExit(); };
    btCiclo = CriaControle<TvdBitBtn>(p, "btCiclo", 24);
    btCiclo->setText(QStringLiteral("?"));
    btCiclo->move(kCampo + 66, y);
    btCiclo->OnClick = [this] { btCicloClick(); };

    daEntrada = CriaControle<TvdDate>(p, "daEntrada", 100);
    Statictext5 = rotulo(p, "Statictext5", QStringLiteral("&Data de entrada granja"), daEntrada, y += kLinha);
    Statictext5->SetvdRequiredField(true);
    Statictext5->vdGenero = geFeminino;
    daNascimento = CriaControle<TvdDate>(p, "daNascimento", 100);
    stdtNascimento = rotulo(p, "stdtNascimento", QStringLiteral("Data de &nascimento"), daNascimento, y += kLinha);
    stdtNascimento->SetvdRequiredField(true);
    stdtNascimento->vdGenero = geFeminino;
    lbIdade = new QLabel(p);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    lbIdade->setGeometry(kCampo + 106, y + 3, 120, 16);
    daCobertura = CriaControle<TvdDate>(p, "daCobertura", 100);
    stCobertura = rotulo(p, "stCobertura", QStringLiteral("Data da &cobertura"), daCobertura, y += kLinha);
    stCobertura->vdGenero = geFeminino;
    lbCobertura = new QLabel(p);
    lbCobertura->setObjectName(QStringLiteral("lbCobertura"));
    lbCobertura->setGeometry(kCampo + 106, y + 3, 160, 16);
    // Each lambda holds its own copy of d, which tells the shared handler which date was left:
    // leaving the entry date rewrites the others on insertion, while leaving the birth or covering
    // date only checks.
    for (TvdDate* d : {daEntrada, daNascimento, daCobertura}) d->OnExit = [this, d](QObject*) { daEntradaExit(d); };

    PesoEntrada = CriaNumero(p, "PesoEntrada", 2, 80);
    PesoEntrada->SetMaxLength(6);
    stPeso = rotulo(p, "stPeso", QStringLiteral("&Peso de entrada"), PesoEntrada, y += kLinha);
    stPeso->SetvdRequiredField(true);
    PesoEntrada->OnExit = [this](QObject*) { PesoEntradaExit(); };
    vlCompra = CriaNumero(p, "vlCompra", 2, 100);
    Statictext7 = rotulo(p, "Statictext7", QStringLiteral("&Valor de compra"), vlCompra, y += kLinha);

    seRaca = CriaControle<TvdSearch>(p, "seRaca", 200);
    Statictext2 = rotulo(p, "Statictext2", QStringLiteral("&Raça"), seRaca, y += kLinha);
    Statictext2->SetvdRequiredField(true);
    Statictext2->vdGenero = geFeminino;
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 200);
    Statictext1 = rotulo(p, "Statictext1", QStringLiteral("&Fornecedor"), seEntidade, y += kLinha);
    edObs = CriaControle<TvdEdit>(p, "edObs", 250);
    stObs = rotulo(p, "stObs", QStringLiteral("O&bservação"), edObs, y += kLinha);
    stObs->vdGenero = geFeminino;

    // Room and pen sit in a panel of their own, so they are hidden and moved together; the rows
    // inside it count from the panel's top, 0 and kLinha.
    pnLocalizacao = new TvdPanel(p);
    pnLocalizacao->setObjectName(QStringLiteral("pnLocalizacao"));
    pnLocalizacao->setGeometry(0, y + kLinha, 460, 2 * kLinha);
    seSala = CriaControle<TvdSearch>(pnLocalizacao, "seSala", 200);
    stSala = rotulo(pnLocalizacao, "stSala", QStringLiteral("Localização Matriz"), seSala, 0);
    stSala->vdGenero = geFeminino;
    edBaia = CriaControle<TvdEdit>(pnLocalizacao, "edBaia", 80);
    LimitaPelaColuna(edBaia, QStringLiteral("emrMatriz"), QStringLiteral("nuBaia"));
    stBaia = rotulo(pnLocalizacao, "stBaia", QStringLiteral("Baia"), edBaia, kLinha);
    stBaia->vdGenero = geFeminino;

    rgMotivoEntrada = new TvdRadioGroup(p);
    rgMotivoEntrada->setObjectName(QStringLiteral("rgMotivoEntrada"));
    rgMotivoEntrada->SetCaption(QStringLiteral(" Mot&ivo da Entrada"));
    rgMotivoEntrada->SetItems({QStringLiteral("R&eposição"), QStringLiteral("&Substituição"), QStringLiteral("A&umento de plantel"),
                               QStringLiteral("&Implantação do sistema")});
    rgMotivoEntrada->SetItemIndex(3);
    // Hidden but still in use: its index becomes flMotivoEntrada in cadastro() and is kept in
    // Sistema.ini between insertions. The initial index 3 stands for letter I.
    rgMotivoEntrada->hide();

    gbCiclo = new TGroupBox(QStringLiteral(" Como preencher o campo \"Ciclo\"? "), p);
    gbCiclo->setObjectName(QStringLiteral("gbCiclo"));
    gbCiclo->setGeometry(470, kTopo, 310, 456);
    // One label of the help box. Without a key the text itself is what gets translated; titulo
    // makes it bold and gives it a lower row.
    struct TAjuda {
        const char *nome, *chave, *texto;
        bool titulo;
    };
    const TAjuda ajuda[] = {
        {"lbMarra", nullptr, "MARRÃ", true},
        {"Label3", "CICLO_MARRA_EXEMPLO", "Ciclo = 0", false},
        {"Label2", nullptr, "MATRIZ QUE ESTÁ EM GESTAÇÃO", true},
        {"Label4", "CICLO_GESTANTE_TEXTO",
         "Preencher o campo \"Ciclo\" com o número de partos que a matriz já realizou na granja + o parto que será realizado.", false},
        {"Label7", "CICLO_GESTANTE_EXEMPLO", "Matriz que já pariu 4 vezes e está novamente em gestação: Ciclo = 5", false},
        {"Label8", nullptr, "MATRIZ QUE ESTÁ EM LACTAÇÃO", true},
        {"Label9", "CICLO_LACTANTE_TEXTO", "Preencher o campo \"Ciclo\" com o número de partos que a matriz já realizou na granja.", false},
        {"Label11", "CICLO_LACTANTE_EXEMPLO",
         "Matriz que já pariu 2 vezes e está amamentando os leitões do segundo parto:   Ciclo = 2", false},
        {"Label12", nullptr, "MATRIZ QUE ESTÁ VAZIA", true},
        {"Label13", "CICLO_VAZIA_TEXTO", "Preencher o campo \"Ciclo\" com o número de partos que a matriz já realizou na granja + 1.", false},
        {"Label15", "CICLO_VAZIA_EXEMPLO",
         "Matriz que já pariu 3 vezes, desmamou e ainda vai ser coberta para a quarta gestação:   Ciclo = 4", false},
    };
    int ya = 22;
    for (const TAjuda& a : ajuda) {
        auto* l = new QLabel(gbCiclo);
        l->setObjectName(QString::fromLatin1(a.nome));
        l->setWordWrap(true);
        const QString texto = QString::fromUtf8(a.texto);
        l->setText(a.chave ? Traduz(texto, QString::fromLatin1(a.chave)) : Traduz(texto));
        if (a.titulo) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        // A title takes 18 + 2 pixels and a text 44 + 6. Four titles and seven texts from 22 end
        // at 22 + 80 + 350 = 452, just inside the box height of 456, so another entry needs a
        // taller box.
        const int altura = a.titulo ? 18 : 44;
        l->setGeometry(10, ya, 290, altura);
        ya += altura + (a.titulo ? 2 : 6);
    }
    btInfo = CriaControle<TvdBitBtn>(p, "btInfo", 24);
    btInfo->setText(QStringLiteral("X"));
    btInfo->move(470 + 310 - 28, kTopo + 4);
    btInfo->OnClick = [this] { btInfoClick(); };
}

void TfmrCadMatrizIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    // The items are set again because the farm chooses its own term for a gilt; the selection is
    // then put back on the first one.
    rgTipoFemea->SetItems({ContextoGranja.TermoMarra(), QStringLiteral("&Matriz"), QStringLiteral("&Matriz Gestante")});
    rgTipoFemea->SetItemIndex(0);
    // Must be read before the window is narrowed: btCicloClick returns to this width and
    // btInfoClick subtracts the help box from it. With 800 the narrow form is 800 - 310 - 20 = 470
    // wide.
    m_larguraCheia = width();
    gbCiclo->hide();
    btInfo->hide();
    resize(m_larguraCheia - gbCiclo->width() - 20, height());
    m_ultimaEntrada = HojePrograma();
    lbIdade->clear();
    lbCobertura->clear();
    m_reposicaoInterna = false;
    if (auto* marra = gbCiclo->findChild<QLabel*>(QStringLiteral("lbMarra"))) marra->setText(Traduz(ContextoGranja.TermoMarra()).toUpper());
    stId1->setText(QStringLiteral("&") + nomeId(ContextoGranja.ID1));
    // Only code B is treated as a masculine noun; the other identification kinds count as
    // feminine.
    stId1->vdGenero = ContextoGranja.ID1.codigo == QLatin1String("B") ? geMasculino : geFeminino;
    stId2->setText(QStringLiteral("&") + nomeId(ContextoGranja.ID2));
    stId2->vdGenero = ContextoGranja.ID2.codigo == QLatin1String("B") ? geMasculino : geFeminino;
    // Code N means that the farm has no second identification. Hiding edId2 also decides what is
    // saved, since cadastro() sends an empty Id2 when the field is hidden.
    const bool semId2 = ContextoGranja.ID2.codigo == QLatin1String("N");
    stId2->setVisible(!semId2);
    edId2->setVisible(!semId2);
}

// 0 is a gilt, 1 a sow and 2 a pregnant sow. The form branches on these numbers, so the order of
// the radio items must not change.
int TfmrCadMatrizIAE::TipoFemea() const { return rgTipoFemea->ItemIndex(); }

// The farm's targets in days, truncated to whole numbers. The structure is filled by position, so
// the order here has to follow the order of its fields.
TmrCustomSQL::TMetasCadMatriz TfmrCadMatrizIAE::metas() const {
    const TGlobaisGranja& g = ContextoGranja;
    return {int(g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R"))), int(g.IdadeCoberturaLeitoa_R), int(g.DiasGestacao_R),
            int(g.DiasLactacao_R), int(g.IDCio_R)};
}

void TfmrCadMatrizIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMatriz"));
    SetCampoChave(QStringLiteral("cdMatriz"));
    // No control shows cdMatriz: an insertion takes the key from Codigo() and the other operations
    // from PegaValorChave().
    ControleChave = nullptr;
}

// Restricts the room lookup to the phases that fit the chosen kind: phases 1 and 2 for a pregnant
// sow, phase 1 for the others. On insertion rgTipoFemeaClick runs it again whenever the kind
// changes.
void TfmrCadMatrizIAE::ajustaPesquisaSala() {
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, {});
    const QString fases = TipoFemea() == 2 ? QStringLiteral("1,2") : QStringLiteral("1");
    AplicaPresetPesquisa(seSala, sala);
    // Assigned after the preset is applied, so that this query is the one that stays. Rooms with
    // code zero or below are left out.
    seSala->Config.vdSQL = {QStringLiteral("SELECT cdSala, nuSala, nmSala, nuBaias"), QStringLiteral("FROM emrSala"),
                            QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdFase IN (") + fases +
                                QStringLiteral(") AND cdSala > 0"),
                            QStringLiteral("ORDER BY cdSala")};
}

void TfmrCadMatrizIAE::PreparaTela() {
    setWindowTitle(ContextoGranja.TermoMarra() + QStringLiteral(" / Matriz"));
    // -1 stands for "no dates proposed yet", so the next nuCiclosExit of an insertion does not
    // take the current cycle as already handled.
    m_cicloAjustado = -1;
    const bool insercao = Operacao() == QLatin1Char('I');
    // the record is copied into the lookups during the base preparation
    for (TvdSearch* s : {seNota, seRaca, seEntidade, seSala}) s->SetvdConnection(Ciclo.Conexao());

    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("S"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    // Only an insertion is limited to active suppliers, a null situation counting as active.
    // Changing or deleting lists the inactive ones too, or the lookup could not find the supplier
    // of an old record. Code 0 is left out because it marks internal replacement, not a supplier.
    seEntidade->Config.vdSQL = {QStringLiteral("SELECT cdEntidade, nmEntidade"), QStringLiteral("FROM evdEntidade"),
                                QStringLiteral("WHERE cdEntidade <> 0") +
                                    (insercao ? QStringLiteral(" AND COALESCE(flSituacao, 'A') = 'A'") : QString()),
                                QStringLiteral("ORDER BY nmEntidade")};
    TPresetPesquisa raca;
    ConfiguraPesquisaRaca(raca, {});
    raca.vdSearchFormCaption = QStringLiteral("Raças");
    raca.vdSearchFields = raca.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
    raca.vdFormName = QStringLiteral("fmrCadRacaIAE");
    AplicaPresetPesquisa(seRaca, raca);
    // The same rule as for suppliers: inactive breeds are offered only when the form works on an
    // existing record. "WHERE 1 = 1" keeps the clause in its place when there is nothing to
    // filter.
    seRaca->Config.vdSQL = {QStringLiteral("SELECT cdRaca, nmRaca"), QStringLiteral("FROM emrRaca"),
                            insercao ? QStringLiteral("WHERE COALESCE(flSituacao, 'A') = 'A'") : QStringLiteral("WHERE 1 = 1"),
                            QStringLiteral("ORDER BY cdRaca")};
    // the integrator's screen control may keep this user from registering breeds or suppliers here
    if (!podeIncluirEm(QStringLiteral("fmrCadRacaIAE"))) seRaca->SetvdFormName(QString());
    if (!podeIncluirEm(QStringLiteral("fmrCadEntidadeIAE"))) seEntidade->SetvdFormName(QString());
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"), {}, {});
    ajustaPesquisaSala();
    // Runs after the lookups have their queries, because PreencheCampos searches codes in them,
    // and before the adjustments below, which act on fields already prepared.
    TfmrFormConfirmarCancelarCadFase::PreparaTela();

    if (Operacao() == QLatin1Char('A')) {
        // The kind was settled when the animal entered, so a change never reopens it. Cycle and
        // covering date open only with m_permiteAlterarEntrada, the same flag that GravaDados
        // passes to AlteraCadastroMatriz.
        rgTipoFemea->setEnabled(false);
        if (!m_permiteAlterarEntrada) {
            nuCiclos->setEnabled(false);
            daCobertura->setEnabled(false);
        }
    } else if (Operacao() == QLatin1Char('E')) {
        // The list is emptied for a deletion, where ExcluiDados itself removes the dependent rows
        // before the sow.
        qyGeral().vdReferentialIntegrity.clear();
    } else {
        daEntrada->SetData(m_ultimaEntrada.isValid() ? m_ultimaEntrada : HojePrograma());
        bool ok = false;
        // A missing or non-numeric setting fails the conversion, and a number outside 0 to 3 fails
        // the range test; either way the reason already selected stays.
        const int motivo = LeIni(QStringLiteral("Sistema.ini"), QStringLiteral("CadMatriz"), QStringLiteral("MotivoEntrada")).toInt(&ok);
        if (ok && motivo >= 0 && motivo <= 3) rgMotivoEntrada->SetItemIndex(motivo);
        // Called directly to bring cycle, covering fields, room filter and proposed dates in line
        // with the selected kind.
        rgTipoFemeaClick();
        daEntradaExit(daEntrada);
    }
    vlCompra->SetvdSufix(Traduz(QStringLiteral("R$")));
    // Under this integrator the invoice is required for a new animal, but an existing record saved
    // without one can still be changed.
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta) && (insercao || !seNota->text().trimmed().isEmpty()));
}

void TfmrCadMatrizIAE::FormShow() {
    TfmrFormConfirmarCancelarCadFase::FormShow();
    const QString tipo = ContextoGranja.flLocalizacao;
    // Only location modes A and M show the room and pen; in other modes the hidden panel makes
    // cadastro() send both empty.
    pnLocalizacao->setVisible(tipo == QLatin1String("A") || tipo == QLatin1String("M"));
    // isVisibleTo asks whether the panel would show inside vdPanel1, so the answer does not depend
    // on the window being on screen yet.
    stSala->SetvdRequiredField(pnLocalizacao->isVisibleTo(vdPanel1));
    AjustaTela();
}

void TfmrCadMatrizIAE::FormClose() {
    // the base preparation switched to Gregorian dates while the form was open
    vdAplicacao.SetTipoCalendario(ContextoGranja.TipoCalendario());
    SetAtualizaContadoresAlerta(true);
    SetAtualizaContadorPainel(false, -1);
    // Remembers the reason for the next insertion, where PreparaTela reads it back. The condition
    // is the operation alone, so it does not depend on a record having been saved.
    if (Operacao() == QLatin1Char('I'))
        GravaIni(QStringLiteral("Sistema.ini"), QStringLiteral("CadMatriz"), QStringLiteral("MotivoEntrada"),
                   QString::number(rgMotivoEntrada->ItemIndex()));
    TfmrFormConfirmarCancelarCadFase::FormClose();
}

// Restacks the rows by what is currently hidden. It has to run after each change of visibility, as
// FormShow and rgTipoFemeaClick do.
void TfmrCadMatrizIAE::AjustaTela() {
    // the visible rows are stacked under the kind, so a hidden row leaves no gap
    const QList<QPair<QWidget*, QWidget*>> linhas{{stId1, edId1},      {stId2, edId2},           {stNota, seNota},
                                                 {stCiclo, nuCiclos}, {Statictext5, daEntrada}, {stdtNascimento, daNascimento},
                                                 {stCobertura, daCobertura}, {stPeso, PesoEntrada}, {Statictext7, vlCompra},
                                                 {Statictext2, seRaca}, {Statictext1, seEntidade}, {stObs, edObs}};
    int y = rgTipoFemea->y() + rgTipoFemea->height() + 10;
    for (auto [r, c] : linhas) {
        // isHidden looks at the control's own state. isVisible would be false for every row while
        // the window is not on screen, and nothing would be placed.
        if (c->isHidden()) continue;
        r->move(r->x(), y);
        c->move(c->x(), y);
        y += kLinha;
    }
    // The small buttons and day counts are not in the list, so they are aligned with their fields
    // once those have moved.
    btFichaNota->move(btFichaNota->x(), seNota->y());
    btCiclo->move(btCiclo->x(), nuCiclos->y());
    lbIdade->move(lbIdade->x(), daNascimento->y() + 3);
    lbCobertura->move(lbCobertura->x(), daCobertura->y() + 3);
    // Comes last because the location panel is placed from the final position of edObs.
    PosicionaLocalizacao();
}

// Puts the location panel under the last field and fits the window height to the lower of two
// ends: the fields plus 100 pixels, or the help box plus 90 when it is open.
void TfmrCadMatrizIAE::PosicionaLocalizacao() {
    pnLocalizacao->move(0, edObs->y() + edObs->height() + 3);
    const int fim = pnLocalizacao->isHidden() ? edObs->y() + edObs->height() : pnLocalizacao->y() + pnLocalizacao->height();
    resize(width(), qMax(fim + 100, gbCiclo->isHidden() ? 0 : gbCiclo->y() + gbCiclo->height() + 90));
}

// Applies the chosen kind to the screen. It is called by a click and also directly by PreparaTela
// and PreencheCampos, so it must work for all operations; only an insertion has its cycle and
// dates changed.
void TfmrCadMatrizIAE::rgTipoFemeaClick() {
    const int tipo = TipoFemea();
    // The cycle can be typed only for a sow: never in a deletion, and in a change only with the
    // entry permission.
    nuCiclos->setEnabled(tipo != 0 && Operacao() != QLatin1Char('E') &&
                         (Operacao() != QLatin1Char('A') || m_permiteAlterarEntrada));
    for (QWidget* w : {static_cast<QWidget*>(stCobertura), static_cast<QWidget*>(daCobertura), static_cast<QWidget*>(lbCobertura)})
        w->setVisible(tipo == 2);
    stCobertura->SetvdRequiredField(tipo == 2);
    if (Operacao() == QLatin1Char('I')) {
        // A gilt goes to cycle 0. A sow needs at least 1 but keeps a larger number already typed.
        // A pregnant sow starts again at 1.
        if (tipo == 0) nuCiclos->SetValor(0);
        else if (tipo == 1 && nuCiclos->GetValorInteiro() == 0) nuCiclos->SetValor(1);
        else if (tipo == 2) nuCiclos->SetValor(1);
        // Forgets the last proposal, so dates are proposed again for the new kind even when the
        // cycle number stays the same.
        m_cicloAjustado = -1;
        nuCiclosExit();
        ajustaPesquisaSala();
    }
    AjustaTela();
}

// True when focus has gone to Cancel. Clicking it makes the current field run its exit handler,
// and without this test an invalid value would bring up a message and hold the user in the form.
bool TfmrCadMatrizIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// Shows the message, returns focus to the field if it can take it, and throws. It never returns,
// so the callers rely on it to skip the rest of their work.
void TfmrCadMatrizIAE::recusa(QWidget* foco, const QString& mensagem, const QStringList& valores) {
    ::MensagemErro(mensagem, valores);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrCadMatrizIAE::nuCiclosExit() {
    if (saindoParaCancelar()) return;
    const int n = int(nuCiclos->GetValorInteiro());
    // Cycle 0 is a gilt, for which the sow's cycle limits do not apply. When no limits are found
    // for this screen and phase, nothing is checked either.
    if (n != 0) {
        TLimitesValidacao l;
        if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, kNuCiclos, l))
            ValidaLimitesEdicao(l, nuCiclos, stCiclo, n, QStringLiteral("matriz"), QStringLiteral("ciclos"), 0);
    }
    if (Operacao() != QLatin1Char('I')) return;
    const auto p = TmrCustomSQL::PropoeDatasCicloMatriz(metas(), TipoFemea(), n, HojePrograma());
    // Leaving the field without a new cycle keeps the dates on screen, which the user may have
    // typed over the proposal.
    if (p.ciclosAjustados == m_cicloAjustado) return;
    daNascimento->SetData(p.nascimento);
    daEntrada->SetData(p.entrada);
    // Recorded before daEntradaExit, which may throw: otherwise the next exit would propose the
    // same dates again over the user's correction.
    m_cicloAjustado = p.ciclosAjustados;
    daEntradaExit(daEntrada);
}

// Shared by the three dates, with sender telling which one was left. It first refuses impossible
// dates, then, on insertion, derives the others from the entry date, and finally refreshes the day
// counts and checks the limits.
void TfmrCadMatrizIAE::daEntradaExit(TvdDate* sender) {
    if (saindoParaCancelar()) return;
    const QDate entrada = daEntrada->GetData(), nascimento0 = daNascimento->GetData();
    if (entrada.isValid() && entrada > HojePrograma()) ValidaDataFutura(daEntrada);
    // Checked when the birth date itself is left; birth and entry on the same day are accepted.
    if (sender == daNascimento && entrada.isValid() && nascimento0.isValid() && nascimento0 > entrada)
        recusa(daNascimento, textoChave(QStringLiteral("msg_DataNascimentoMaiorQueEntradaNaGranja"), QStringLiteral("A data de nascimento não pode ser maior do que a data de entrada na granja")));
    if (sender == daEntrada && Operacao() == QLatin1Char('I') && entrada.isValid()) {
        if (TipoFemea() == 2) {
            // Works backwards from the entry: the covering lies kDiasGestacaoCompra days before
            // it, and the birth a further IdadeCoberturaLeitoa days earlier. The age at covering
            // is therefore exactly the farm's target.
            daNascimento->SetData(entrada.addDays(-metas().IdadeCoberturaLeitoa - TmrCustomSQL::kDiasGestacaoCompra));
            daCobertura->SetData(entrada.addDays(-TmrCustomSQL::kDiasGestacaoCompra));
        } else {
            // For the other kinds the birth is the entry date minus the farm's target selection
            // age, provided that the target lies within the entry age limits, ends included, or
            // that no limits exist.
            const int selecao = metas().IdadeSelecaoLeitoa;
            TLimitesValidacao l;
            if (!LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, kIdadeEntradaLeitoa, l) ||
                (selecao >= int(l.minPermitido) && selecao <= int(l.maxPermitido))) {
                daNascimento->SetData(entrada.addDays(-selecao));
            } else {
                // A target outside the limits is replaced by the maximum age and the user is
                // warned. With limits of 150 to 180 days and a target of 200, the birth becomes
                // the entry date minus 180.
                daNascimento->SetData(entrada.addDays(-int(l.maxPermitido)));
                const QString marra = ContextoGranja.TermoMarra();
                ::MensagemAtencao(textoChave(QStringLiteral("msg_LimitesMetaEntradaMarra"), QStringLiteral("A meta Idade de seleção de %p esta fora do limite mínimo e máximo de acordo "
                                                             "com o índice técnico Idade de entrada da %p.")),
                                  {marra, marra});
            }
        }
    }
    // Read again because the block above may have replaced both dates; nascimento0 holds the birth
    // date from before that.
    const QDate nascimento = daNascimento->GetData(), cobertura = daCobertura->GetData();
    if (nascimento.isValid() && entrada.isValid()) {
        const int idade = int(nascimento.daysTo(entrada));
        lbIdade->setText(QStringLiteral("(") + QString::number(idade) + QStringLiteral(" dias)"));
        // The cycle, not the selected kind, decides between the sow's and the gilt's age limits,
        // as PesoEntradaExit does for the weight.
        const bool matriz = nuCiclos->GetValorInteiro() != 0;
        TLimitesValidacao l;
        if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase,
                               matriz ? kIdadeEntrada : kIdadeEntradaLeitoa, l))
            ValidaLimitesEdicao(l, daNascimento, stdtNascimento, idade,
                                QStringLiteral("idade da ") + (matriz ? QStringLiteral("matriz") : ContextoGranja.TermoMarra().toLower()),
                                QStringLiteral("dias"), 1);
    } else {
        lbIdade->clear();
    }
    // Only a pregnant purchase shows the covering date, and the intervals make sense only when all
    // three dates are valid.
    if (!daCobertura->isHidden() && nascimento.isValid() && entrada.isValid() && cobertura.isValid()) {
        TLimitesValidacao minimo;
        // The minimum age at covering belongs to the covering screen in phase 1, so it is read
        // from there and not with this form's own name and phase.
        LeLimitesValidacao(*Ciclo.Conexao(), kNascCoberturaMarra.nmTelas.first(), 1, kNascCoberturaMarra, minimo);
        using R = TmrCustomSQL::TRecusaCoberturaCompra;
        QWidget* foco = sender;
        // The rule itself is in TmrCustomSQL; here each refusal gets its message. recusa throws,
        // so the day count below is written only when the dates pass.
        switch (TmrCustomSQL::ValidaCoberturaCompra(nascimento, entrada, cobertura, int(minimo.minPermitido), sender == daCobertura)) {
        case R::NaoAnteriorEntrada:
            recusa(foco, textoChave(QStringLiteral("msg_DataCoberturaMaiorQueDataEntradaNaGranja"), QStringLiteral("A data de cobertura não pode ser maior do que a data de entrada na granja")));
            break;
        case R::AcimaDoMaximo:
            recusa(foco, msg_eIntervaloMaximoPara,
                   {QStringLiteral("cobertura"), QStringLiteral("entrada"), QString::number(cobertura.daysTo(entrada)),
                    QStringLiteral("Compra de gestante"), QString::number(TmrCustomSQL::kMaximoDiasCompraGestante)});
            break;
        case R::AbaixoDoMinimo:
            recusa(foco, msg_eIntervaloMinimoPara,
                   {QStringLiteral("nascimento"), QStringLiteral("cobertura"), QString::number(nascimento.daysTo(cobertura)),
                    QStringLiteral("Cobertura de ") + ContextoGranja.TermoMarra(), QString::number(int(minimo.minPermitido))});
            break;
        case R::Nenhuma: break;
        }
        // Days from covering to entry: covered on 1 May and entered on 31 May shows 30.
        lbCobertura->setText(QStringLiteral("(") + QString::number(cobertura.daysTo(entrada)) + QLatin1Char(' ') +
                             Traduz(QStringLiteral("dias de gest.")) + QLatin1Char(')'));
    } else {
        lbCobertura->clear();
    }
}

// An insertion has no current record to hand over, hence the null. The Cancel button is passed
// along because this handler does not call saindoParaCancelar itself.
void TfmrCadMatrizIAE::edId1Exit() {
    if (!ValidaIdentificacaoAnimal(*Ciclo.Conexao(), Operacao() == QLatin1Char('I') ? nullptr : dsDadosCad, btCancelar, edId1,
                                   QString(Operacao()), QStringLiteral("cdMatriz"), QStringLiteral("emrMatriz")))
        recusa(edId1, msg_eMatrizJahCadastrada, {edId1->text().trimmed()});
}

void TfmrCadMatrizIAE::PesoEntradaExit() {
    // A zero weight counts as not filled in and is not measured against the limits.
    if (saindoParaCancelar() || PesoEntrada->GetValor() == 0) return;
    TLimitesValidacao l;
    const bool matriz = nuCiclos->GetValorInteiro() != 0;
    // The caption serves as the field's name in the message, without its shortcut mark and in
    // lower case: "&Peso de entrada" becomes "peso de entrada".
    if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase,
                           matriz ? kPesoEntrada : kPesoEntradaLeitoa, l))
        ValidaLimitesEdicao(l, PesoEntrada, stPeso, PesoEntrada->GetValor(), stPeso->text().remove(QLatin1Char('&')).toLower(),
                            QStringLiteral("kg"), 1);
}

void TfmrCadMatrizIAE::btCicloClick() {
    resize(m_larguraCheia, height());
    gbCiclo->show();
    btInfo->show();
    // Called after the box is shown, because the height calculation looks at whether the box is
    // hidden.
    PosicionaLocalizacao();
}

void TfmrCadMatrizIAE::btInfoClick() {
    gbCiclo->hide();
    btInfo->hide();
    // The width of the box remains valid while it is hidden, so the result is the same narrow
    // width FormCreate gave.
    resize(m_larguraCheia - gbCiclo->width() - 20, height());
    PosicionaLocalizacao();
}

void TfmrCadMatrizIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadMatrizIAE::btConfirmarClick() {
    // Only the difference from the stored purchase value is handed over, since the invoice
    // question concerns what this change adds. A value going from 500 to 650 passes 150; a false
    // answer ends the confirmation here.
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, vlCompra->GetValor() - m_vlCompraGravado)) return;
    TfmrFormConfirmarCancelarCadFase::btConfirmarClick();
}

// Tells whether the user may add records in another screen. Without a connection the answer is
// yes, and the change permission is read only because the call returns both.
bool TfmrCadMatrizIAE::podeIncluirEm(const QString& tela) const {
    bool inclusao = true, alteracao = true;
    if (Ciclo.Conexao()) RetornaPermissaoTela(*Ciclo.Conexao(), tela, inclusao, alteracao);
    return inclusao;
}

// The restriction holds only when changing a record in the system whose code is TMirelMult's.
// Keeping the stored breed is accepted without a query; a different one is refused once a covering
// refers to this sow.
bool TfmrCadMatrizIAE::PermiteAlterarRaca() {
    if (Operacao() != QLatin1Char('A') || vdAplicacao.GetSistema() != QString::number(TMirelMult().GetCodigo())) return true;
    if (CodigoEscolhido(seRaca, "cdRaca") == m_racaGravada) return true;
    return !mrSQLFirebird.CoberturaUsaValor(qyGeral(), QStringLiteral("cdMatriz"), PegaValorChave());
}

bool TfmrCadMatrizIAE::ValidaPeriodoNaAlteracao() {
    // on Quenda's farms a change of other data does not touch the closed period
    if (!EhIntegradora(Integradoras::Quenda)) return true;
    // Both sides come from the same controls, the stored ones read by PreencheCampos right after
    // loading, so a difference means a real change and not another format.
    return daEntrada->text() != m_entradaGravada || CodigoEscolhido(seNota, "cdNota") != m_notaGravada;
}

// Gathers the screen into the structure used for insertion, change and the purchase covering.
// Hidden fields count as empty, so their visibility must be up to date when this runs.
TmrCustomSQL::TCadastroMatriz TfmrCadMatrizIAE::cadastro() const {
    TmrCustomSQL::TCadastroMatriz m;
    m.cdEmpresa = vdAplicacao.GetEmpresa();
    // The supplier lookup leaves out code 0, so for an internal replacement it could not supply
    // the code; it is written here directly.
    m.cdEntidade = m_reposicaoInterna ? QStringLiteral("0") : CodigoEscolhido(seEntidade, "cdEntidade");
    m.cdRaca = CodigoEscolhido(seRaca, "cdRaca");
    m.cdNota = CodigoEscolhido(seNota, "cdNota");
    m.cdSala = pnLocalizacao->isHidden() ? QString() : CodigoEscolhido(seSala, "cdSala");
    m.nuBaia = pnLocalizacao->isHidden() ? QString() : edBaia->text();
    m.Id1 = edId1->text();
    m.Id2 = edId2->isHidden() ? QString() : edId2->text();
    m.Obs = edObs->text();
    m.dtNascimento = daNascimento->GetData();
    m.dtEntrada = daEntrada->GetData();
    m.compraGestante = TipoFemea() == 2;
    // The covering date is copied only for a pregnant purchase, so a date left in the hidden field
    // from an earlier choice of kind is not saved.
    if (m.compraGestante) m.dtCobertCompra = daCobertura->GetData();
    m.PesoEntrada = PesoEntrada->GetValor();
    m.vlCompra = vlCompra->GetValor();
    m.nuCiclos = TipoFemea() == 0 ? 0 : int(nuCiclos->GetValorInteiro());
    m.flMotivoEntrada = letraMotivo(rgMotivoEntrada->ItemIndex());
    return m;
}

// Repeats at confirmation the checks that span several fields or need the database, after the base
// has tested the required ones.
void TfmrCadMatrizIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    // Passing daCobertura as the sender repeats the checks without deriving dates again; with
    // daEntrada an insertion would overwrite what the user typed.
    if (TipoFemea() == 2) daEntradaExit(daCobertura);
    // Moving the entry date must not leave an event of this sow before it. The query returns an
    // empty text when there is none, or the middle of the sentence that is shown.
    if (Operacao() == QLatin1Char('A') && daEntrada->text() != m_entradaGravada) {
        const QString motivo = mrSQLFirebird.EventoAntesDaEntrada(qyGeral(), PegaValorChave(), daEntrada->GetData());
        if (!motivo.isEmpty())
            recusa(daEntrada, QStringLiteral("Operação não permitida. %p"),
                   {QStringLiteral("Esta matriz ") + Traduz(motivo) + QStringLiteral(" com data anterior a data de entrada que você está informando.")});
    }
    if (EhIntegradora(Integradoras::Pollenta) && !CodigoEscolhido(seNota, "cdNota").isEmpty()) {
        const TvdField dtNota = seNota->RetornaCampo(QStringLiteral("dtNota"));
        // A null invoice date becomes an invalid QDate, and the comparison below decides what that
        // means.
        const QDate dataNota = dtNota.IsNull() ? QDate() : dtNota.AsDate();
        if (!TmrCustomSQL::EntradaConfereComDataNota(daEntrada->GetData(), dataNota))
            recusa(daEntrada, QStringLiteral("A data de entrada da fêmea na granja deve ser igual à data da nota fiscal Pollenta.\r\r"
                                             "Data de entrada: ") +
                                  daEntrada->GetData().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\rData da nota: ") +
                                  dataNota.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (!PermiteAlterarRaca())
        recusa(seRaca, textoChave(QStringLiteral("msg_eAlterarRacaFemeaAposCobertura"), kMsgRacaAposCobertura));
}

void TfmrCadMatrizIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const auto m = cadastro();
    if (Operacao() == QLatin1Char('I')) {
        mrSQLFirebird.InsereCadastroMatriz(qyGeral(), Codigo(), m);
        // Kept for a run of insertions: LimpaCampos offers this date for the next animal.
        m_ultimaEntrada = m.dtEntrada;
        return;
    }
    // The two flags tell the query whether the cycle really changed and whether entry data may be
    // altered. A false result means that no animal is available on that date for the internal
    // replacement, and the exception below keeps the save from being taken as done.
    if (!mrSQLFirebird.AlteraCadastroMatriz(qyGeral(), PegaValorChave(), m, m.nuCiclos != m_cicloGravado, m_permiteAlterarEntrada)) {
        ::MensagemErro(QStringLiteral("Essa quantidade de animais (%p) não está disponível em %p para a operação de %p."),
                       {QStringLiteral("1"), m.dtEntrada.toString(QStringLiteral("dd/MM/yyyy")),
                        QStringLiteral("\"Cadastro de ") + ContextoGranja.TermoMarra() + QStringLiteral("\" a partir de uma reposição interna")});
        daEntrada->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
}

// Writes the covering that came with a pregnant purchase. It reads the controls again through
// cadastro(), so it must run while they still show this animal, before LimpaCampos.
void TfmrCadMatrizIAE::GravaCoberturaCompra(const QString& cdMatriz) {
    const auto m = cadastro();
    mrSQLFirebird.GravaCoberturaCompra(qyGeral(), m.cdEmpresa, cdMatriz, m.nuCiclos, m.dtCobertCompra, m.dtEntrada, {});
}

void TfmrCadMatrizIAE::ExcluiDados() {
    // The dependent rows go first, while the sow they refer to still exists; the base then deletes
    // her own row.
    mrSQLFirebird.ExcluiDependentesMatriz(qyGeral(), vdAplicacao.GetEmpresa(), PegaValorChave());
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
}

// Clears what belongs to one animal. Kind, cycle, breed, supplier and invoice are not touched
// here, which suits registering several animals of the same purchase.
void TfmrCadMatrizIAE::LimpaCampos() {
    LimpaAlertas();
    edId1->clear();
    edId2->clear();
    edObs->clear();
    lbIdade->clear();
    lbCobertura->clear();
    daEntrada->SetData(m_ultimaEntrada.isValid() ? m_ultimaEntrada : HojePrograma());
}

void TfmrCadMatrizIAE::PreencheCampos() {
    // Without a loaded record the fields keep their current values.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery& d = *dsDadosCad;
    auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    // A linked animal movement locks the supplier. Together with supplier code 0 it marks an
    // internal replacement, which also locks the entry reason and hides the invoice fields.
    const bool temMov = !campo("cdMovAnimais").IsNull();
    if (!campo("cdEntidade").IsNull()) {
        seEntidade->PesquisaCodigo(campo("cdEntidade").AsString().trimmed());
        seEntidade->setEnabled(!temMov);
        m_reposicaoInterna = campo("cdEntidade").AsInteger() == 0 && temMov;
    }
    m_racaGravada = campo("cdRaca").IsNull() ? QString() : campo("cdRaca").AsString().trimmed();
    if (!m_racaGravada.isEmpty()) seRaca->PesquisaCodigo(m_racaGravada);
    edId1->setText(campo("Id1").AsString().trimmed());
    if (!campo("Id2").IsNull()) edId2->setText(campo("Id2").AsString().trimmed());
    if (!campo("dtEntrada").IsNull()) daEntrada->SetData(campo("dtEntrada").AsDate());
    // Kept as displayed text, because the later tests for a changed entry date compare it with the
    // control's text.
    m_entradaGravada = daEntrada->text();
    if (!campo("dtNascimento").IsNull()) daNascimento->SetData(campo("dtNascimento").AsDate());
    if (!campo("PesoEntrada").IsNull()) PesoEntrada->SetValor(campo("PesoEntrada").AsFloat());
    // Kept even when it is zero, since btConfirmarClick subtracts it; the field itself is filled
    // only for a positive value.
    m_vlCompraGravado = campo("vlCompra").IsNull() ? 0 : campo("vlCompra").AsFloat();
    if (m_vlCompraGravado > 0) vlCompra->SetValor(m_vlCompraGravado);
    m_cicloGravado = int(campo("nuCiclos").AsInteger());
    nuCiclos->SetValor(m_cicloGravado);
    m_estadoGravado = campo("flEstadoReprodutivo").AsString().trimmed();
    const QString motivo = campo("flMotivoEntrada").AsString().trimmed();
    // Searching for an empty text gives 0, which would select the first reason, so the next line
    // also tests that the stored reason is not empty.
    const int im = QStringLiteral("RSAI").indexOf(motivo.left(1));
    if (!motivo.isEmpty() && im >= 0) rgMotivoEntrada->SetItemIndex(im);
    rgMotivoEntrada->setEnabled(!m_reposicaoInterna);
    // Code -1 is treated like null: no invoice is searched.
    if (!campo("cdNota").IsNull() && campo("cdNota").AsString().trimmed() != QLatin1String("-1"))
        seNota->PesquisaCodigo(campo("cdNota").AsString().trimmed());
    m_notaGravada = CodigoEscolhido(seNota, "cdNota");
    for (QWidget* w : {static_cast<QWidget*>(seNota), static_cast<QWidget*>(stNota), static_cast<QWidget*>(btFichaNota)})
        w->setVisible(!m_reposicaoInterna);
    if (campo("flCompraGestante").AsString().trimmed() == QLatin1String("S")) {
        rgTipoFemea->SetItemIndex(2);
        if (!campo("dtCobertCompra").IsNull()) daCobertura->SetData(campo("dtCobertCompra").AsDate());
    } else {
        // The kind follows the cycle at entry, not the current one in nuCiclos.
        rgTipoFemea->SetItemIndex(campo("CicloEntrada").AsInteger() != 0 ? 1 : 0);
    }
    // Shows or hides the covering fields for the kind just set. The operation is not an insertion
    // here, so the loaded cycle and dates stay as they are.
    rgTipoFemeaClick();
    if (!campo("cdSala").IsNull()) seSala->PesquisaCodigo(campo("cdSala").AsString().trimmed());
    if (!campo("nuBaia").IsNull()) edBaia->setText(campo("nuBaia").AsString().trimmed());
    // Once the sow's situation is no longer A, both identifications are locked against change.
    if (Operacao() == QLatin1Char('A') && campo("flSituacao").AsString().trimmed() != QLatin1String("A")) {
        edId1->setEnabled(false);
        edId2->setEnabled(false);
    }
}
