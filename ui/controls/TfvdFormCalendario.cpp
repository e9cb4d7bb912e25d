/*
 * A pop-up calendar that shows one month as 42 day cells and keeps the chosen date in m_data. All
 * navigation, by arrows, combos or a click on a neighbouring month's day, goes through MostraMes,
 * which refills the cells and ends in SelecionaCelula, where the marks are set. Each cell shows
 * two numbers, the day of the month and part of the running day number, and the calendar type
 * decides which is the large one. Closing with accept or reject leaves m_data as it is.
 */
#include "ui/controls/TfvdFormCalendario.h"

#include "core/app/vdAplicacao.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdDataCorrida.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// One day of the grid: a large and a small number, painted by state.
class TCelulaCalendario : public QWidget {
public:
    TCelulaCalendario(TfvdFormCalendario* cal, int indice) : QWidget(cal), m_cal(cal), m_indice(indice) {
        setFixedSize(30, 30);
        setMouseTracking(true);
    }
    QString grande, pequeno;
    bool doMes = true, selecionada = false, hoje = false, sobre = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The filled selection takes precedence over the hover outline; today's frame is separate
        // and can appear on top of either.
        if (selecionada) {
            p.setPen(Qt::NoPen);
            p.setBrush(CorTColor(0x00E2AC2F));
            p.drawRoundedRect(r, 3, 3);
        } else if (sobre) {
            p.setPen(QPen(CorTColor(0x00E2AC2F), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        if (hoje) {
            p.setPen(QPen(CorTColor(vdCores::FaixaEscura), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
        }
        const QColor corGrande = selecionada ? Qt::white : doMes ? CorTColor(0x00121212) : CorTColor(0x00CDCDCD);
        const QColor corPequena = selecionada ? Qt::white : doMes ? CorTColor(0x00787878) : CorTColor(0x00CDCDCD);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(corGrande);
        p.drawText(QRect(0, 1, width(), 16), Qt::AlignCenter, grande);
        f.setPixelSize(8);
        f.setBold(false);
        p.setFont(f);
        p.setPen(corPequena);
        p.drawText(QRect(0, 17, width(), 11), Qt::AlignCenter, pequeno);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press on a day of another month changes the whole grid, so this same cell may show a
        // different date afterwards.
        if (e->button() == Qt::LeftButton) m_cal->SelecionaCelula(m_indice);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        // The first press of the double click has already selected the date, so accepting is
        // enough. The cell is not selected again, which matters when that press changed the month.
        if (!grande.isEmpty()) m_cal->accept();
    }
    void enterEvent(QEnterEvent*) override {
        sobre = !grande.isEmpty();
        update();
    }
    void leaveEvent(QEvent*) override {
        sobre = false;
        update();
    }

private:
    TfvdFormCalendario* m_cal;
    int m_indice;
};

// Takes the third to fifth digits of the running day number: 12345 would give "345". A shorter
// number gives fewer digits.
static QString TresDigitos(const QDate& d) { return QString::number(DateToDataCorrida(d)).mid(2, 3); }

// As a Qt popup, the window also closes when the user clicks outside it.
TfvdFormCalendario::TfvdFormCalendario(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fvdFormCalendario"));
    setFixedSize(232, 292);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorTColor(vdCores::FundoDialogo));
    setPalette(pal);
    setAutoFillBackground(true);
    const QLocale& loc = LocalePrograma();

    stOperacaoTela = new QLabel(this);
    stOperacaoTela->setGeometry(8, 0, 190, 24);
    QFont ft(QStringLiteral("Arial"));
    ft.setBold(true);
    ft.setPixelSize(12);
    stOperacaoTela->setFont(ft);
    stOperacaoTela->setStyleSheet(QStringLiteral("color: white;"));
    btFechar = new QToolButton(this);
    btFechar->setText(QStringLiteral("x"));
    btFechar->setGeometry(206, 3, 20, 18);
    btFechar->setAutoRaise(true);
    btFechar->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    connect(btFechar, &QToolButton::clicked, this, &QDialog::reject);

    btVoltaMes = new QToolButton(this);
    btVoltaMes->setText(QStringLiteral("<"));
    btVoltaMes->setGeometry(6, 30, 20, 22);
    cbMes = new QComboBox(this);
    cbMes->setGeometry(28, 30, 104, 22);
    for (int m = 1; m <= 12; ++m) cbMes->addItem(loc.monthName(m, QLocale::LongFormat));
    cbAno = new QComboBox(this);
    cbAno->setGeometry(134, 30, 70, 22);
    // Position 0 is the year 1900, so year = index + 1900; MostraMes and MudaMesPorCombo rely on
    // this same offset.
    for (int a = 1900; a <= 3999; ++a) cbAno->addItem(QString::number(a));
    btAdiantaMes = new QToolButton(this);
    btAdiantaMes->setText(QStringLiteral(">"));
    btAdiantaMes->setGeometry(206, 30, 20, 22);
    connect(btVoltaMes, &QToolButton::clicked, this, &TfvdFormCalendario::VoltaMes);
    connect(btAdiantaMes, &QToolButton::clicked, this, &TfvdFormCalendario::AdiantaMes);
    // Connected after the combos are filled, because adding the first item already changes the
    // current index and would call the handler before the cells exist.
    connect(cbMes, &QComboBox::currentIndexChanged, this, &TfvdFormCalendario::MudaMesPorCombo);
    connect(cbAno, &QComboBox::currentIndexChanged, this, &TfvdFormCalendario::MudaMesPorCombo);

    lbTitulo = new QLabel(this);
    lbTitulo->setGeometry(6, 56, 220, 18);
    lbTitulo->setAlignment(Qt::AlignCenter);
    QFont fTitulo(QStringLiteral("Arial"));
    fTitulo.setBold(true);
    lbTitulo->setFont(fTitulo);
    lbTitulo->setStyleSheet(QStringLiteral("color: #404b5f;"));

    for (int i = 0; i < 7; ++i) {
        // Sunday first: Qt numbers Monday 1 ... Sunday 7.
        auto* l = new QLabel(loc.dayName(i == 0 ? 7 : i, QLocale::ShortFormat), this);
        l->setGeometry(8 + i * 31, 76, 30, 16);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #373737; font-size: 9px; font-weight: bold;"));
    }
    // Six weeks of seven days hold any month: 31 days starting on a Saturday need 6 + 31 = 37
    // cells. Cell 9 is in column 2 of row 1, at x = 8 + 62 = 70 and y = 94 + 30 = 124.
    for (int i = 0; i < 42; ++i) {
        auto* c = new TCelulaCalendario(this, i);
        c->move(8 + (i % 7) * 31, 94 + (i / 7) * 30);
        m_celulas << c;
    }
    m_datas.resize(42);

    const QDate hoje = HojePrograma();
    lbDiaDeHoje = new QLabel(this);
    lbDiaDeHoje->setGeometry(6, 272, 220, 16);
    lbDiaDeHoje->setAlignment(Qt::AlignCenter);
    lbDiaDeHoje->setText(QStringLiteral("Hoje: ") + DateToStr(hoje) + QStringLiteral(" - ") +
                         QString::number(DateToDataCorrida(hoje)));
    lbDiaDeHoje->setStyleSheet(QStringLiteral("color: #2d2d2d;"));
    // Has to come last, since it writes to the combos, the title, the cells and the date list
    // created above.
    DefineData(hoje);
}

void TfvdFormCalendario::DefineTitulo(const QString& t) {
    setWindowTitle(t);
    stOperacaoTela->setText(t);
}

void TfvdFormCalendario::DefineData(const QDate& d) { MostraMes(d.year(), d.month(), d.day()); }

// Shows a month and selects a day in it. The month counts from 1; a day beyond the end of the
// month is pulled back to the last one.
void TfvdFormCalendario::MostraMes(int ano, int mes, int dia) {
    // Setting a combo's index calls MudaMesPorCombo at once; the flag makes it return, otherwise
    // it would start another MostraMes with the new month and the old year.
    m_atualizando = true;
    cbMes->setCurrentIndex(mes - 1);
    cbAno->setCurrentIndex(ano - 1900);
    m_atualizando = false;
    const QDate primeiro(ano, mes, 1);
    // Day 31 asked for in April becomes 30, and a day below 1 becomes 1.
    m_data = QDate(ano, mes, qMin(qMax(dia, 1), primeiro.daysInMonth()));
    lbTitulo->setText(LocalePrograma().monthName(mes, QLocale::LongFormat) + QStringLiteral(" - ") + QString::number(ano));
    // Qt numbers Wednesday 3, so a month starting then goes back three days; Sunday is 7, and 7 %
    // 7 = 0 leaves the 1st in the first cell.
    const QDate inicio = primeiro.addDays(-(primeiro.dayOfWeek() % 7));  // the Sunday on or before the 1st
    const bool gregoriano = vdAplicacao.TipoCalendario() == QLatin1Char('G');
    for (int i = 0; i < 42; ++i) {
        const QDate d = inicio.addDays(i);
        m_datas[i] = d;
        TCelulaCalendario* c = m_celulas[i];
        const QString dia = QString::number(d.day()), corrido = TresDigitos(d);
        c->grande = gregoriano ? dia : corrido;
        c->pequeno = gregoriano ? corrido : dia;
    }
    // m_data is already in the shown month and m_datas is filled, so this call only sets the marks
    // and does not come back here.
    SelecionaCelula(int(inicio.daysTo(m_data)));
}

void TfvdFormCalendario::SelecionaCelula(int indice) {
    if (indice < 0 || indice >= 42) return;
    const QDate d = m_datas[indice];
    // A day of a neighbouring month first brings up its own month. MostraMes then calls this
    // method again with the day's new position, and as the months now agree the second call goes
    // on to the marks.
    if (d.month() != m_data.month() || d.year() != m_data.year()) {
        MostraMes(d.year(), d.month(), d.day());
        return;
    }
    m_data = d;
    const QDate hoje = HojePrograma();
    for (int i = 0; i < 42; ++i) {
        TCelulaCalendario* c = m_celulas[i];
        // Comparing the month alone is enough, because 42 days cannot reach the same month of
        // another year.
        c->doMes = m_datas[i].month() == d.month();
        c->selecionada = i == indice;
        // Today gets no frame while it is only a grey day at the edge of another month.
        c->hoje = m_datas[i] == hoje && c->doMes;
        c->update();
    }
}

int TfvdFormCalendario::CelulaSelecionada() const {
    for (int i = 0; i < m_celulas.size(); ++i)
        if (m_celulas[i]->selecionada) return i;
    // -1 means that no cell is marked.
    return -1;
}

// value(i) gives a null pointer for a position outside the grid, which becomes an empty text here
// and in TextoPequeno.
QString TfvdFormCalendario::TextoGrande(int i) const { return m_celulas.value(i) ? m_celulas[i]->grande : QString(); }
QString TfvdFormCalendario::TextoPequeno(int i) const { return m_celulas.value(i) ? m_celulas[i]->pequeno : QString(); }

void TfvdFormCalendario::VoltaMes() {
    const QDate d = m_data.isValid() ? m_data : HojePrograma();
    // Steps from the 1st and leaves the day to MostraMes: from 31 March it goes to February and
    // selects the 28th or 29th. The shortened day is then kept, so going forward again does not
    // return to the 31st.
    const QDate alvo = QDate(d.year(), d.month(), 1).addMonths(-1);
    MostraMes(alvo.year(), alvo.month(), d.day());
}

void TfvdFormCalendario::AdiantaMes() {
    const QDate d = m_data.isValid() ? m_data : HojePrograma();
    const QDate alvo = QDate(d.year(), d.month(), 1).addMonths(1);
    MostraMes(alvo.year(), alvo.month(), d.day());
}

void TfvdFormCalendario::MudaMesPorCombo() {
    if (m_atualizando) return;
    // A combo without a current item has index -1; the month or year shown before is kept then.
    const int mes = cbMes->currentIndex() >= 0 ? cbMes->currentIndex() + 1 : m_data.month();
    const int ano = cbAno->currentIndex() >= 0 ? cbAno->currentIndex() + 1900 : m_data.year();
    MostraMes(ano, mes, m_data.day());
}

void TfvdFormCalendario::keyPressEvent(QKeyEvent* e) {
    // Confirms the date marked at that moment; keys other than Enter and Escape go on to QDialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return accept();
    if (e->key() == Qt::Key_Escape) return reject();
    QDialog::keyPressEvent(e);
}

void TfvdFormCalendario::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    // The dark band behind the white title and close button, as high as the title label; without
    // it their text would stand on the light dialog colour.
    p.fillRect(QRect(0, 0, width(), 24), CorTColor(vdCores::FaixaEscura));
    p.setPen(CorTColor(vdCores::MolduraCinza));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // both are reduced to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
