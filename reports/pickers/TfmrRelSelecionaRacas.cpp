#include "reports/pickers/TfmrRelSelecionaRacas.h"

#include "core/text/Traduz.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace {
constexpr quint32 kCorLimite = 5531122;  // red 242, green 101, blue 84
QString pedaco(const QString& codigo) { return u' ' + codigo.trimmed() + QStringLiteral(", "); }
}  // namespace

TfmrRelSelecionaRacas::TfmrRelSelecionaRacas(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaRacas"));
    setWindowTitle(Traduz(QStringLiteral("Raças")));
    pnEntradaTitulo->setText(Traduz(QStringLiteral("Raças disponíveis")));
    pnSelecionadas->setText(Traduz(QStringLiteral("Raças selecionadas")));
    lbAviso = new QLabel(Traduz(QStringLiteral("Selecione no máximo 5 raças para comparar o desempenho")), vdPanel1);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setGeometry(10, AlturaFaixa + 6, 500, 18);
    ListaCodigos = new QListWidget(vdPanel1);
    ListaCodigos->setObjectName(QStringLiteral("ListaCodigos"));
    ListaCodigos->hide();
    for (TvdBitBtn* b : {btEnviarTodos, btcima, btBaixo}) b->hide();
    btEnviar->OnClick = [this] { Executa([this] { Envia(); }); };
    btVoltar->OnClick = [this] { Executa([this] { Retorna(); }); };
    btVoltarTodos->OnClick = [this] { Executa([this] { RetornaTodas(); }); };
    Grid1->AddColumn(QStringLiteral("nmRaca"), Traduz(QStringLiteral("Raça")), 200);
    Grid1->AddColumn(QStringLiteral("Selecionada"), QStringLiteral(">"), 24);
    PosicionaListas(AlturaFaixa + 28, 440 - AlturaFaixa - 28 - 50);
}

bool TfmrRelSelecionaRacas::Seleciona(QWidget* dono, QStringList& codigos, QStringList& nomes) {
    QPointer<TfmrRelSelecionaRacas> f = new TfmrRelSelecionaRacas(dono);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->CodigosRacas = codigos.join(u',');
    f->QuantidadeRacas = int(codigos.size());
    f->GaranteCriacao();
    const int resultado = f->exec();
    const bool confirmado = f && resultado == mrOk;
    if (confirmado) {
        codigos = f->Codigos();
        nomes = f->Nomes();
    }
    delete f.data();
    return confirmado;
}

QStringList TfmrRelSelecionaRacas::Codigos() const {
    QStringList r;
    for (int i = 0; i < ListaCodigos->count(); ++i) r << ListaCodigos->item(i)->text();
    return r;
}

void TfmrRelSelecionaRacas::ConfiguraTabelas() {
    TfvdFormSeleciona::ConfiguraTabelas();
    SetCampoCodigo(QStringLiteral("cdRaca"));
    SetCampoDescricao(QStringLiteral("nmRaca"));
    SetLimiteSelecao(kLimite);
}

void TfmrRelSelecionaRacas::CarregaDisponiveis(TvdQuery& query) { TmrSQLDesempenhoLote::RetornaRacasSelecao(query, m_texto); }

void TfmrRelSelecionaRacas::FormShow() {
    m_texto = CodigosRacas.trimmed();
    if (!m_texto.isEmpty()) m_texto += QStringLiteral(", ");
    TfvdFormSeleciona::FormShow();
}

void TfmrRelSelecionaRacas::AtualizaListas() {
    TCursorEspera cursor;
    CarregaDisponiveis(Query);
    // the chosen breeds are the marked rows of the list
    Lista->clear();
    ListaCodigos->clear();
    m_texto.clear();
    QuantidadeRacas = 0;
    for (Query.First(); !Query.Eof(); Query.Next()) {
        if (Query.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed() != QLatin1String(">")) continue;
        Lista->addItem(Query.FieldByName(QStringLiteral("nmRaca")).AsString().trimmed());
        ListaCodigos->addItem(Query.FieldByName(QStringLiteral("cdRaca")).AsString().trimmed());
        m_texto += pedaco(Query.FieldByName(QStringLiteral("cdRaca")).AsString());
        ++QuantidadeRacas;
    }
    const bool cheio = QuantidadeRacas >= kLimite;
    btEnviar->setVisible(!cheio);
    btEnviar->setEnabled(!cheio);
    pintaTotal(cheio);
    lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
    lbTotalSel->setText(TextoTotal(QuantidadeRacas));
    if (Lista->count() > 0) Lista->setCurrentRow(0);
    if (!Query.IsEmpty()) Grid1->selectRow(0);
}

void TfmrRelSelecionaRacas::pintaTotal(bool limite) {
    QPalette p = lbTotalSel->palette();
    p.setColor(QPalette::WindowText, limite ? CorTColor(kCorLimite) : QColor(Qt::black));
    lbTotalSel->setPalette(p);
}

void TfmrRelSelecionaRacas::reabre(const QString& nome) {
    CarregaDisponiveis(Query);
    lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
    if (!nome.isEmpty()) PosicionaGrade(QStringLiteral("nmRaca"), nome);
}

void TfmrRelSelecionaRacas::EnviaSelecionado() { Envia(); }

void TfmrRelSelecionaRacas::Envia() {
    if (LinhaAtual() < 0) return;
    const QString codigo = Query.FieldByName(QStringLiteral("cdRaca")).AsString().trimmed();
    const QString nome = Query.FieldByName(QStringLiteral("nmRaca")).AsString().trimmed();
    if (!Codigos().contains(codigo)) {
        // the breed about to be sent is the last one allowed
        if (Lista->count() == kLimite - 1) {
            btEnviar->hide();
            btEnviar->setEnabled(false);
            pintaTotal(true);
        }
        ++QuantidadeRacas;
        Lista->addItem(nome);
        ListaCodigos->addItem(codigo);
        m_texto += pedaco(codigo);
    }
    lbTotalSel->setText(TextoTotal(QuantidadeRacas));
    reabre(nome);
}

void TfmrRelSelecionaRacas::Retorna() {
    const int i = Lista->currentRow();
    if (Lista->count() == 0 || i < 0) return;
    btEnviar->show();
    btEnviar->setEnabled(true);
    pintaTotal(false);
    // only this breed's piece: " 1, " is no part of " 11, "
    const int onde = int(m_texto.indexOf(pedaco(ListaCodigos->item(i)->text())));
    if (onde >= 0) m_texto.remove(onde, pedaco(ListaCodigos->item(i)->text()).size());
    delete ListaCodigos->takeItem(i);
    delete Lista->takeItem(i);
    if (Lista->count() > 0) Lista->setCurrentRow(0);
    --QuantidadeRacas;
    lbTotalSel->setText(TextoTotal(QuantidadeRacas));
    reabre({});
}

void TfmrRelSelecionaRacas::RetornaTodas() {
    btEnviar->show();
    btEnviar->setEnabled(true);
    pintaTotal(false);
    m_texto.clear();
    Lista->clear();
    ListaCodigos->clear();
    QuantidadeRacas = 0;
    lbTotalSel->setText(TextoTotal(0));
    reabre({});
}
