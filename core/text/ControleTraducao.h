#pragma once
// Run-time translation: the configured language, the lookup of a text (by id, then by
// its folded upper-case key and its variants) in the language file, and the audit mode
// that records what found no translation. One process-wide controller, oTraducao.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

enum class TipoIdioma { PT = 0, EN, SP, FR, PL, ES_UY, ES_AR, ES_CL, ES_MX, ES_BO, ES_CO };

class IIdioma {
public:
    virtual ~IIdioma() = default;
    virtual QString Sigla() const = 0;  // "PT", "EN", "SP", ...
    virtual TipoIdioma Tipo() const = 0;
};
using IIdiomaPtr = std::shared_ptr<IIdioma>;

class TIdioma : public IIdioma {
public:
    explicit TIdioma(TipoIdioma tipo) : m_tipo(tipo) {}
    QString Sigla() const override;
    TipoIdioma Tipo() const override { return m_tipo; }

private:
    TipoIdioma m_tipo;
};

struct TFabricaIdioma {
    static IIdiomaPtr GetInstance(TipoIdioma tipo);
};

class TControlerTraducao {
public:
    // Answers a key with its translation, or with "", "0", "-1" or "-2" when it has none.
    using TPegaTxtId = std::function<QString(const QString& chave)>;

    // The language configured in Sistema.ini.
    TControlerTraducao();
    // A chosen language over the language file (empty: GetNomeArquivo()).
    explicit TControlerTraducao(IIdiomaPtr idioma, const QString& arquivo = {});
    // A chosen language over a lookup of the caller's.
    TControlerTraducao(IIdiomaPtr idioma, TPegaTxtId pegaTxtId);
    // Writes LogTraducoes.txt (audit mode) and idiomas.ini; errors are ignored.
    virtual ~TControlerTraducao();

    TControlerTraducao(const TControlerTraducao&) = delete;
    TControlerTraducao& operator=(const TControlerTraducao&) = delete;

    QString Executar(const QString& texto, const QString& id);
    virtual bool DeveTraduzir() const;
    void Restaurar();
    QString GetFlag() const;
    QString GetNomeArquivo() const;
    static bool Auditar();
    void SalvarFraseRC(const QString& id, const QString& chave, const QString& texto);

    IIdiomaPtr Idioma() const { return m_idioma; }
    bool MultiLinguagem() const { return m_multiLinguagem; }
    bool AuditarTraducao() const { return m_auditar; }
    void SetAuditarTraducao(bool v) { m_auditar = v; }
    int Charset() const { return m_charset; }
    const QStringList& TextosNaoTraduzidos() const { return m_naoTraduzidos; }
    const QStringList& ListaIdiomas() const { return m_listaIdiomas; }

    // Texts never looked up: numbers, dates and the marks "-", "%", "/", "-->".
    static bool NuncaTraduzido(const QString& chave);

protected:
    // Binds the lookup again by the subclass's DeveTraduzir (the constructor runs only the base's).
    void CarregaTraducoes();

private:
    void Cria(IIdiomaPtr idioma);
    void CarregaArquivo();
    void Inicializar();
    void CriaLista();

    QString m_arquivo;
    TPegaTxtId m_pegaTxtId;
    IIdiomaPtr m_idioma;
    bool m_multiLinguagem = false;
    bool m_auditar = false;
    int m_charset = 1;
    QLocale m_localeSalvo;
    QStringList m_naoTraduzidos;  // sorted, no duplicates
    QStringList m_listaIdiomas;
};

// The program's controller; nullptr until IniciaTraducao (core/widgets/TraducaoPrograma.h).
extern TControlerTraducao* oTraducao;

// idiomas.ini of the data folder: the language list the language switch offers, one item a line.
QString ArquivoListaIdiomas();
QStringList LeArquivoListaIdiomas();                     // empty when missing or unreadable
bool GravaArquivoListaIdiomas(const QStringList& itens);  // the whole file; false on any error

QString GetIdiomaConfigurado();             // [Config] Idioma of Sistema.ini, "0" when missing or unreadable
TipoIdioma GetTipoIdioma(const QString& valor);  // PT when not a number from 0 to 10
QString EliminarCaracteres(const QString& texto);  // accents folded, "&" dropped, trimmed
QString SubstituiEspacosEmBranco(const QString& texto);
bool AddLinha(const QString& arquivo, const QString& linha);
