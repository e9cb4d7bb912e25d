/*
 * Runs two windows over the table evdIntervaloMorte: a list of one phase's age ranges and an entry
 * form for a single range. The list owns the query; its three buttons share one handler, which
 * puts the query on the chosen row, hands the form the mode, phase, query and connection, and
 * reloads when the form closes. The form fills its fields from that query's current row but saves
 * through a separate insert or update, so a change reaches the grid only with the reload. The
 * phase must be set before the list is loaded.
 */
#include "graphs/base/IntervalosMorte.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/Intervalos.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

#include <QGroupBox>
#include <QHeaderView>
#include <memory>

namespace {
// The application's connection comes first and the data module's is the fallback. The result is
// null when neither exists, so callers must cope with that.
TvdConnection* conexaoPadrao() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}
}  // namespace

// ---- the list --------------------------------------------------------------------------------

TfvdIntervalosMorteGraf::TfvdIntervalosMorteGraf(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdIntervalosMorteGraf"));
    setWindowTitle(QStringLiteral("Faixas de Idade"));
    resize(300, 330);
    qyItens = new TvdQuery(conexaoPadrao(), this);
    qyItens->setObjectName(QStringLiteral("qyItens"));
    // The three buttons differ only in name, caption, place and Tag. They share one handler, which
    // reads the Tag back to know what was asked, so a button's Tag is its behaviour.
    const auto botao = [this](const char* nome, const QString& texto, int tag, int x) {
        auto* b = new TvdSpeedButton(vdPanel1);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setProperty("Tag", tag);
        b->setGeometry(x, 38, 80, 24);
        b->OnClick = [this, b] { ExecutaNoControle([this, b] { spIncluirClick(b); }); };
        return b;
    };
    spIncluir = botao("spIncluir", QStringLiteral("Incluir"), 0, 10);
    spEditar = botao("spEditar", QStringLiteral("Alterar"), 1, 94);
    spExcluir = botao("spExcluir", QStringLiteral("Excluir"), 2, 178);
    vdDBGrid16 = new TvdDBGrid(vdPanel1);
    vdDBGrid16->setObjectName(QStringLiteral("vdDBGrid16"));
    vdDBGrid16->setGeometry(10, 68, 200, 200);
    // Cells are read only and one whole row is selected at a time, so the grid's current row alone
    // tells which interval to alter or delete.
    vdDBGrid16->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vdDBGrid16->setSelectionBehavior(QAbstractItemView::SelectRows);
    vdDBGrid16->setSelectionMode(QAbstractItemView::SingleSelection);
    vdDBGrid16->AddColumn(QStringLiteral("nuDiasInicial"), QStringLiteral("Idade Inicial"), 87);
    vdDBGrid16->AddColumn(QStringLiteral("nuDiasFinal"), QStringLiteral("Idade Final"), 87).Alignment = Qt::AlignRight | Qt::AlignVCenter;
    QFont negrito = vdDBGrid16->horizontalHeader()->font();
    negrito.setBold(true);
    vdDBGrid16->horizontalHeader()->setFont(negrito);
    vdDBGrid16->SetDataSet(qyItens);
    // A double click goes through the alter button, so it meets the same checks as a press on it.
    connect(vdDBGrid16, &QAbstractItemView::doubleClicked, this, [this] { spEditar->Click(); });
}

void TfvdIntervalosMorteGraf::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    // A phase set before this runs is lost: the opener has to assign cdFase afterwards and then
    // call CarregaIntervalos.
    cdFase = -1;
    stOperacaoTela->setText(Traduz(QStringLiteral("Faixas de idade")));
}

void TfvdIntervalosMorteGraf::CarregaIntervalos() {
    // The constructor may have found no connection yet, so a query without one gets a second
    // chance here.
    if (!qyItens->Connection()) qyItens->SetConnection(conexaoPadrao());
    qyItens->Close();
    // The text is built by appending, so without the clear each reload would add a second SELECT
    // to the first.
    qyItens->SQL().clear();
    qyItens->SQL() << QStringLiteral("SELECT * FROM evdIntervaloMorte WHERE cdFase = ") + NumeroSQL(cdFase, 0)
                   << QStringLiteral("ORDER BY nuDiasInicial");
    qyItens->Open();
    vdDBGrid16->AplicaColunas();
    // Selecting the first row gives alter and delete a target straight after a load. It also means
    // that a reload moves the selection back to the top.
    if (qyItens->RecordCount() > 0) vdDBGrid16->selectRow(0);
}

void TfvdIntervalosMorteGraf::spIncluirClick(TvdSpeedButton* sender) {
    // The order must match the Tags of the buttons: 0 gives 'I', 1 gives 'A', 2 gives 'E'. A null
    // sender counts as Tag 0, an include.
    static const QChar modos[3] = {QLatin1Char('I'), QLatin1Char('A'), QLatin1Char('E')};
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    if (tag < 0 || tag > 2) return;
    // altering or deleting needs a row
    if (tag > 0 && qyItens->IsEmpty()) return;
    if (tag > 0) {
        // The form reads the query's current record, not the grid, so the cursor is moved to the
        // selected row first. With no current row (-1) the cursor stays where it is.
        const int linha = vdDBGrid16->currentIndex().row();
        if (linha >= 0) qyItens->MoveTo(linha);
    }
    // Reloads the list from its destructor, so it happens on each way out of the handler: saved,
    // cancelled or left by an exception from the form.
    struct Recarga {
        TfvdIntervalosMorteGraf* lista;
        ~Recarga() { lista->CarregaIntervalos(); }
    };
    auto cad = std::make_unique<TfvdCadIntervaloMorte>();
    cad->setAttribute(Qt::WA_DeleteOnClose, false);  // freed here, also on an error
    // Declared after the form and therefore destroyed before it: the list reloads while the form
    // object still exists, and the form is freed last.
    Recarga recarga{this};
    // All that the form works from is set before PreparaTela and exec. The phase goes into the
    // check and the saved row, and the connection is the list's own, so both windows work on the
    // same database.
    cad->SetOperacao(modos[tag]);
    cad->cdFase = cdFase;
    cad->dsDadosCad = qyItens;
    cad->SetConexao(qyItens->Connection());
    cad->PreparaTela();
    cad->exec();
}

// ---- one interval ---------------------------------------------------------------------------

TfvdCadIntervaloMorte::TfvdCadIntervaloMorte(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadIntervaloMorte"));
    setWindowTitle(QStringLiteral("Faixa de Idade"));
    resize(260, 160);
    gbDias = new QGroupBox(QStringLiteral(" Idade "), vdPanel1);
    gbDias->setObjectName(QStringLiteral("gbDias"));
    gbDias->setGeometry(10, 36, 230, 64);
    // Makes one caption and number field pair and ties them, so the caption's & letter leads to
    // the field. The field starts 42 to the right of the caption: x = 10 puts it at 52, x = 118 at
    // 160. It holds 0 until PreencheCampos puts a record's value in it.
    const auto campo = [this](const char* nomeRotulo, const QString& texto, const char* nome, int x) {
        auto* s = new TvdStaticText(texto, gbDias);
        s->setObjectName(QString::fromLatin1(nomeRotulo));
        s->setGeometry(x, 26, 40, 21);
        TvdMoney* m = CriaNumero(gbDias, nome, 0, 60);
        m->move(x + 42, 26);
        m->setText(QStringLiteral("0"));
        s->SetFocusControl(m);
        return m;
    };
    vlDiasInicio = campo("stInicio", QStringLiteral("&Início"), "vlDiasInicio", 10);
    vlDiasFinal = campo("stFim", QStringLiteral("&Fim"), "vlDiasFinal", 118);
    PrimeiroControle = vlDiasInicio;
    for (TvdMoney* m : {vlDiasInicio, vlDiasFinal}) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, Qt::white);
        m->setPalette(p);
    }
}

void TfvdCadIntervaloMorte::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdIntervaloMorte"));
    SetCampoChave(QStringLiteral("cdIntervaloMorte"));
    // The key has no control on this form. GravaDados takes it from Codigo() for a new interval
    // and from PegaValorChave() for an existing one.
    ControleChave = nullptr;
}

void TfvdCadIntervaloMorte::PreencheCampos() {
    TfvdFormConfirmarCancelarCad2002::PreencheCampos();
    // Without a record to show, the fields keep the values they have.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    vlDiasInicio->SetValor(dsDadosCad->FieldByName(QStringLiteral("nuDiasInicial")).AsInteger());
    vlDiasFinal->SetValor(dsDadosCad->FieldByName(QStringLiteral("nuDiasFinal")).AsInteger());
}

void TfvdCadIntervaloMorte::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // Only include and alter check the bounds; other modes finish with the base class's
    // validation.
    if (Operacao() != QLatin1Char('I') && Operacao() != QLatin1Char('A')) return;
    // The key of the interval being altered; an include has no record yet and passes an empty key.
    const QString chave = Operacao() == QLatin1Char('A') && dsDadosCad
                              ? dsDadosCad->FieldByName(QStringLiteral("cdIntervaloMorte")).AsString().trimmed()
                              : QString();
    // The same int conversion is used in GravaDados, so the bounds checked here are the bounds
    // written, with any fraction cut off.
    const int inicio = int(vlDiasInicio->GetValor()), fim = int(vlDiasFinal->GetValor());
    if (!ListaSQL::ExisteIntervaloMorteSobreposto(*Ciclo.Conexao(), chave, QString::number(cdFase), inicio, fim)) {
        ::MensagemErro(ListaSQL::MensagemIntervaloMorteSobreposto());
        FocaControle(vlDiasInicio);
        throw EAbortSilencioso();
    }
}

void TfvdCadIntervaloMorte::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    // The columns common to both statements. The key is left out because only the insert writes
    // it; the update uses it to find the row.
    const TCamposSQL valores{{QStringLiteral("nuDiasInicial"), NumeroSQL(int(vlDiasInicio->GetValor()), 0)},
                             {QStringLiteral("nuDiasFinal"), NumeroSQL(int(vlDiasFinal->GetValor()), 0)},
                             {QStringLiteral("cdFase"), NumeroSQL(cdFase, 0)}};
    if (Operacao() == QLatin1Char('I')) {
        // The new key goes in front of the shared values, so the insert names four columns.
        TCamposSQL comChave{{QStringLiteral("cdIntervaloMorte"), NumeroSQL(Codigo().toInt(), 0)}};
        comChave += valores;
        vdCustomSQL.SQLInsert(qyGeral(), QStringLiteral("evdIntervaloMorte"), comChave);
        return;
    }
    // The key appears only in the condition, so an interval keeps its code when its ages change.
    vdCustomSQL.SQLUpdate(qyGeral(), QStringLiteral("evdIntervaloMorte"), valores,
                          {{QStringLiteral("cdIntervaloMorte"), NumeroSQL(PegaValorChave().toInt(), 0)}});
}
