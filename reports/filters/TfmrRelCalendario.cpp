/*
 * Lets the user pick a yearly or monthly calendar and prints it on the matching report template.
 * The constructor builds the controls, wires their handlers and then calls FormShow, which fills
 * the lists and takes the defaults from today's date and the farm's settings. On printing,
 * ExecutaRelatorio turns the controls into one TOpcoesCalendario through Opcoes, loads the years
 * into m_lista, and has TmrSQLCalendario prepare the data and return the query to run. The same
 * options then go to preparaMes or preparaAno, which write the headings and colours into the
 * template, so data and layout follow one set of choices.
 */
#include "reports/filters/TfmrRelCalendario.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/widgets/CombosPeriodo.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"
#include "reports/filters/TfmrFiltroRelCadastros.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormPrincipal.h"

#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace {

const QColor kVerde(0x00, 0x80, 0x00), kMarrom(0x80, 0x00, 0x00), kAzulMarinho(0x00, 0x00, 0x80);

// The first item starts selected, so ItemIndex has a valid value even before FormShow applies the
// saved settings.
TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& caption, const QStringList& itens, int colunas,
                     const QRect& r) {
    auto* g = new TvdRadioGroup(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetCaption(caption);
    g->SetItems(itens);
    g->SetColumns(colunas);
    g->SetItemIndex(0);
    g->setGeometry(r);
    return g;
}

// The control is passed in ready made, which is why the constructor creates each field before its
// label.
TvdLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& r, QWidget* controle) {
    auto* l = new TvdLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    l->SetFocusControl(controle);
    return l;
}

// One weekday position of the printed calendar: its header and its two cells.
void pinta(TModeloRelatorio& m, const QString& cabecalho, const QString& principal, const QString& segundo, const QColor& cor,
           bool sublinha) {
    // A name the template lacks is skipped, so a template may leave out a header or a cell without
    // stopping the print.
    for (const QString& nome : {cabecalho, principal, segundo})
        if (TComponenteModelo* c = m.Componente(nome)) {
            c->fonte.cor = cor;
            // Underlining is only ever switched on here; passing false leaves the component's
            // underline as it was, while the colour is always replaced.
            if (sublinha) c->fonte.sublinhado = true;
        }
}

void defineTexto(TModeloRelatorio& m, const QString& nome, const QString& texto) {
    if (TComponenteModelo* c = m.Componente(nome)) c->texto = texto;
}

}  // namespace

TfmrRelCalendario::TfmrRelCalendario(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrRelCalendario"));
    setWindowTitle(QStringLiteral("Emissão de Calendário"));
    stOperacaoTela->setText(Traduz(windowTitle()));
    QWidget* p = vdPanel1 ? vdPanel1 : this;
    gbTipo = grupo(p, "gbTipo", QStringLiteral(" Selecione o tipo de calendário que você deseja imprimir "),
                   {QStringLiteral("&1 - Anual"), QStringLiteral("&2 - Mensal")}, 2, QRect(12, 38, 356, 44));
    edAno = new TvdEdit(p);
    edAno->setObjectName(QStringLiteral("edAno"));
    edAno->setGeometry(56, 90, 60, 21);
    edAno->setMaxLength(4);
    // The pattern also accepts an empty text, so the validator keeps letters out but does not
    // guarantee a year; Opcoes checks that.
    edAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edAno));
    stAno = rotulo(p, "stAno", QStringLiteral("A&no"), QRect(14, 92, 40, 18), edAno);
    cbMes = new TvdComboBox(p);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->setGeometry(190, 90, 150, 21);
    stMes = rotulo(p, "stMes", QStringLiteral("&Mês"), QRect(150, 92, 38, 18), cbMes);
    rgInicioSemana = grupo(p, "rgInicioSemana", QStringLiteral("Considerar a primeira semana do ano "),
                           {QStringLiteral("Com o &primeiro dia"), QStringLiteral("Com a &semana completa")}, 2, QRect(12, 118, 356, 44));
    rgCalendario = grupo(p, "rgCalendario", QStringLiteral(" Selecione o calendário que você deseja que seja o principal "),
                         {QStringLiteral("&Gregoriano"), QStringLiteral("&Corrido")}, 1, QRect(12, 168, 356, 62));
    cbDiaSemana = new TvdComboBox(p);
    cbDiaSemana->setObjectName(QStringLiteral("cbDiaSemana"));
    cbDiaSemana->setGeometry(56, 238, 120, 21);
    rotulo(p, "stDiaSemana", QStringLiteral("&De"), QRect(14, 240, 40, 18), cbDiaSemana);
    cbSemanaAte = new TvdComboBox(p);
    cbSemanaAte->setObjectName(QStringLiteral("cbSemanaAte"));
    cbSemanaAte->setGeometry(222, 238, 120, 21);
    // Disabled because the last day is derived from the first one in cbDiaSemanaChange and is not
    // a choice of its own.
    cbSemanaAte->setEnabled(false);
    rotulo(p, "stSemanaAte", QStringLiteral("Até"), QRect(190, 240, 30, 18), cbSemanaAte);
    cbMarcar = new TvdCheckBox(QStringLiteral("Destacar o dia de ínicio das atividades"), p);
    cbMarcar->setObjectName(QStringLiteral("cbMarcar"));
    cbMarcar->setGeometry(14, 268, 350, 20);
    cbIniciarPelaDiaDaSemana = new TvdCheckBox(QStringLiteral("Iniciar o calendário pelo dia de início das atividades"), p);
    cbIniciarPelaDiaDaSemana->setObjectName(QStringLiteral("cbIniciarPelaDiaDaSemana"));
    cbIniciarPelaDiaDaSemana->setGeometry(14, 292, 350, 20);
    AjustaAlturaFiltro(*this, 360);
    // a window of its own at its own size: opened from the main window's menu it would otherwise
    // come up as a bare title bar inside the work area
    setWindowFlags(Qt::Dialog);
    setFixedSize(width(), 360);
    // Both handlers are attached before FormShow runs, so changes it makes to the first weekday
    // already reach the last one.
    gbTipo->OnClick = [this] { gbTipoClick(); };
    connect(cbDiaSemana, &QComboBox::currentIndexChanged, this, [this] { cbDiaSemanaChange(); });
    FormShow();
}

void TfmrRelCalendario::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    // in the middle of the area below the main window's menu, never over it
    const QRect area = AreaJanelas(this);
    // rect().center() is half the window's own size, so subtracting it turns the area's centre
    // into a top left corner. With the centre at (500, 400) and a window of 380 by 360, the window
    // moves to (311, 221). An empty area leaves the position alone.
    if (!area.isEmpty()) move(area.center() - rect().center());
    EncaixaJanela(this);
}

// Called from the constructor and not from showEvent, so showing the window again does not by
// itself reset what the user chose.
void TfmrRelCalendario::FormShow() {
    cbMes->clear();
    for (int m = 1; m <= 12; ++m) cbMes->addItem(RetornaNomeMes(m));
    const QDate hoje = QDate::currentDate();
    edAno->setText(QString::number(hoje.year()));
    // Months are added from 1 to 12, so the index is one less than the month: March is index 2,
    // and Opcoes adds the 1 back.
    cbMes->setCurrentIndex(hoje.month() - 1);
    rgCalendario->SetItems({Traduz(QStringLiteral("&Gregoriano")) + QStringLiteral("    --> ") + hoje.toString(QStringLiteral("dd/MM/yyyy")),
                            Traduz(QStringLiteral("&Corrido")) + QStringLiteral("    --> ") +
                                TextoDataCorrida(DateToDataCorrida(hoje), true)});
    const QString tipo = ContextoGranja.flCalendario.trimmed();
    // An empty setting counts as Gregorian, like "G"; any other value selects the second item.
    rgCalendario->SetItemIndex(tipo.isEmpty() || tipo == QLatin1String("G") ? 0 : 1);
    PreencheDiasSemana(cbDiaSemana);
    PreencheDiasSemana(cbSemanaAte);
    bool ok = false;
    const int inicio = ContextoGranja.Flag(QStringLiteral("flInicioSemana")).trimmed().toInt(&ok);
    // The setting counts weekdays from 1 to 7 and the list from 0 to 6, so "3" selects index 2.
    // Text that is not a number, or is out of range, falls back to the first item.
    cbDiaSemana->setCurrentIndex(ok && inicio >= 1 && inicio <= 7 ? inicio - 1 : 0);
    // Called directly because selecting the index that is already current emits no signal, which
    // would leave the last day unset.
    cbDiaSemanaChange();
    // Only "1" selects the week with the first day; an empty or different value selects the full
    // week.
    rgInicioSemana->SetItemIndex(ContextoGranja.Flag(QStringLiteral("flSemana1Ano")).trimmed() == QLatin1String("1") ? 0 : 1);
    gbTipoClick();
}

void TfmrRelCalendario::cbDiaSemanaChange() {
    const int i = cbDiaSemana->currentIndex();
    // The last day is the one before the first, wrapping round the week: index 0 gives 6, and
    // index 3 gives 9 % 7 = 2. An empty selection (-1) changes nothing.
    if (i >= 0) cbSemanaAte->setCurrentIndex((i + 6) % 7);
}

void TfmrRelCalendario::gbTipoClick() {
    const bool mensal = gbTipo->ItemIndex() == 1;
    stMes->setEnabled(mensal);
    cbMes->setEnabled(mensal);
}

// Throws when the year is missing or zero, after showing the message, so a caller that gets a
// result can rely on a year of at least 1. The highlight check box is not included; preparaMes and
// preparaAno read it themselves.
TOpcoesCalendario TfmrRelCalendario::Opcoes() const {
    bool ok = false;
    TOpcoesCalendario o;
    o.ano = edAno->text().trimmed().toInt(&ok);
    if (!ok || o.ano < 1) {
        MensagemAtencao(QStringLiteral("Informe o ano do calendário."));
        throw EAbortSilencioso();
    }
    o.mes = cbMes->currentIndex() + 1;
    o.principalCorrido = rgCalendario->ItemIndex() == 1;
    o.primeiroDia = rgInicioSemana->ItemIndex() == 0;
    // A list with no selection returns -1, which is raised to 0 so that the value stays a usable
    // weekday index.
    o.diaAtividade = qMax(cbDiaSemana->currentIndex(), 0);
    o.iniciarPeloDia = cbIniciarPelaDiaDaSemana->Checked();
    return o;
}

void TfmrRelCalendario::preparaMes(TRelatorio& r, const TOpcoesCalendario& o) const {
    TModeloRelatorio& m = r.Modelo();
    const TApresentacaoCalendario a = ApresentacaoCalendario(o, cbMarcar->Checked());
    defineTexto(m, QStringLiteral("ppTitulo0"), QString::number(o.ano));
    defineTexto(m, QStringLiteral("ppLabel1"), Traduz(QStringLiteral("Sem")));
    for (int p = 0; p < 7; ++p) {
        const QString base = QStringLiteral("pp0") + TmrSQLCalendario::NomeDiaSemana(p);
        defineTexto(m, base, a.iniciais[p]);
        // The order of these steps sets the priority, since each one overwrites the colour before
        // it: black for all three components, navy for the header, green for a weekend, and last
        // maroon with underline for the activity day. A weekend day that is also the activity day
        // therefore ends up maroon.
        pinta(m, base, base + QLatin1Char('1'), base + QLatin1Char('2'), Qt::black, false);
        if (TComponenteModelo* c = m.Componente(base)) c->fonte.cor = kAzulMarinho;
        if (a.fimDeSemana[p]) pinta(m, base, base + QLatin1Char('1'), base + QLatin1Char('2'), kVerde, false);
        if (p == a.posicaoAtividade) pinta(m, base, base + QLatin1Char('1'), base + QLatin1Char('2'), kMarrom, true);
    }
}

void TfmrRelCalendario::preparaAno(TRelatorio& r, const TOpcoesCalendario& o) const {
    TModeloRelatorio& m = r.Modelo();
    const TApresentacaoCalendario a = ApresentacaoCalendario(o, cbMarcar->Checked());
    defineTexto(m, QStringLiteral("pplbAno"), QString::number(o.ano));
    for (const char* nome : {"ppLabel13", "ppLabel21", "ppLabel29"}) defineTexto(m, QLatin1String(nome), QStringLiteral("Sem"));
    // The yearly template repeats the seven weekday positions in three blocks, told apart by a
    // final letter. The cell suffix comes after that letter, so a header ending in A has cells
    // ending in A1 and A2. The colour priority is the same as in preparaMes.
    for (const QChar bloco : {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C')})
        for (int p = 0; p < 7; ++p) {
            const QString cab = QStringLiteral("pp1") + TmrSQLCalendario::NomeDiaSemana(p) + bloco;
            defineTexto(m, cab, a.iniciais[p]);
            pinta(m, cab, cab + QLatin1Char('1'), cab + QLatin1Char('2'), Qt::black, false);
            if (TComponenteModelo* c = m.Componente(cab)) c->fonte.cor = kAzulMarinho;
            if (a.fimDeSemana[p]) pinta(m, cab, cab + QLatin1Char('1'), cab + QLatin1Char('2'), kVerde, false);
            if (p == a.posicaoAtividade) pinta(m, cab, cab + QLatin1Char('1'), cab + QLatin1Char('2'), kMarrom, true);
        }
}

void TfmrRelCalendario::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    // An empty year is refused before anything is built.
    const TOpcoesCalendario o = Opcoes();
    // The following year is loaded too, so for 2024 the list covers 2024 and 2025; this must come
    // before either query is prepared, as both receive m_lista.
    m_lista.CarregaAnos(o.ano, o.ano + 1);
    TvdConnection& c = Base().Conexao();
    if (gbTipo->ItemIndex() == 1) {
        QSqlQuery q = c.Executa(TmrSQLCalendario::PreparaCalendarioMes(c, o, m_lista));
        // The options are captured by value, so the callback keeps its own copy and does not
        // depend on this method's local variable.
        Base().ImprimeDataSet(ConjuntoDaConsulta(q), QStringLiteral("mrCalendarioMes.rtm"), [this, o](TRelatorio& r) { preparaMes(r, o); });
        return;
    }
    QString sql;
    {
        // The inner block ends the progress window's life as soon as the data is prepared, before
        // the query runs and the report is printed. The query text is declared outside it so that
        // it outlives the block.
        TJanelaAguarde progresso(this, QStringLiteral("Calendário"), 13);
        sql = TmrSQLCalendario::PreparaCalendarioAno(c, o, m_lista, [&progresso](int passo, int total) { progresso.Posicao(passo, total); });
    }
    QSqlQuery q = c.Executa(sql);
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), QStringLiteral("mrCalendarioAno.rtm"), [this, o](TRelatorio& r) { preparaAno(r, o); });
}
