#pragma once
// The cost-method frame: weighted average or last purchase, and whether the extra costs of the
// ingredients enter the cost of a produced ration, spread over a number of months. The mill
// screen's cost page loads and saves it; the report screen only loads it and reads the choice.
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class TvdCheckBox;
class TvdMoney;
class TvdRadioGroup;
class TvdStaticText;

class TffrmCustos : public QWidget {
    Q_OBJECT
public:
    explicit TffrmCustos(QWidget* parent = nullptr);

    QGroupBox* gbCusto = nullptr;
    TvdRadioGroup* rgCusto = nullptr;
    TvdCheckBox* cbCustosExtras = nullptr;
    TvdStaticText* stXMeses = nullptr;
    TvdMoney* moXMeses = nullptr;
    QLabel* lbCustosExtras = nullptr;

    static constexpr int AlturaComExtras = 132, AlturaSemExtras = 104;

    // "P" weighted average, "U" last purchase.
    QString MetodoCusto() const { return m_metodo; }
    bool UsaCustosExtras() const { return m_extras; }
    QString Meses() const;

    // From the settings in memory; the flag does not change what the frame does.
    void CarregaMetodoCusto(bool telaPrincipal);
    void rgCustoClick();
    void cbCustosExtrasClick();
    // Refuses 0 months with the extra costs on (message, focus, silent abort).
    void ValidaCampos();
    // Writes efabConfig of the current farm, then the settings in memory follow.
    void GravaMetodoCusto();

private:
    QString m_metodo = QStringLiteral("P");
    bool m_extras = false;
};
