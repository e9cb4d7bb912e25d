-- Procedures, views and summary triggers the program reads (it never writes the summary tables).
-- Summary triggers recompute from the event tables: a trigger sees the rows of its own transaction.

-- The feed mill names the employee register under its own name.
CREATE VIEW efabFuncionario (cdFuncionario, nmFuncionario, flSituacao, vlSalario, peEncargo, cdEmpresa) AS
SELECT cdFuncionario, nmFuncionario, CAST(CASE WHEN flAtivo = 'N' THEN 'I' ELSE 'A' END AS VARCHAR(1)), vlSalario,
  peEncargo, cdEmpresa
FROM emrFuncionario;

SET TERM ^ ;

-- Number as text with a fixed number of decimals ("." as the separator).
CREATE OR ALTER PROCEDURE SP_FLOATTOSTR (VALOR DOUBLE PRECISION, DECIMAIS INTEGER)
RETURNS (STRVALUE VARCHAR(40))
AS
DECLARE VARIABLE ESCALA BIGINT;
DECLARE VARIABLE INTEIRO BIGINT;
DECLARE VARIABLE FRACAO BIGINT;
DECLARE VARIABLE SINAL VARCHAR(1);
BEGIN
  IF (VALOR IS NULL) THEN
  BEGIN
    STRVALUE = NULL;
    SUSPEND;
    EXIT;
  END
  IF (DECIMAIS IS NULL OR DECIMAIS < 0) THEN DECIMAIS = 0;
  IF (DECIMAIS > 9) THEN DECIMAIS = 9;
  ESCALA = CAST(POWER(10, DECIMAIS) AS BIGINT);
  SINAL = '';
  IF (VALOR < 0) THEN SINAL = '-';
  INTEIRO = CAST(ROUND(ABS(VALOR) * ESCALA, 0) AS BIGINT);
  FRACAO = MOD(INTEIRO, ESCALA);
  INTEIRO = INTEIRO / ESCALA;
  IF (INTEIRO = 0 AND FRACAO = 0) THEN SINAL = '';
  STRVALUE = SINAL || INTEIRO;
  IF (DECIMAIS > 0) THEN STRVALUE = STRVALUE || '.' || LPAD(FRACAO, DECIMAIS, '0');
  SUSPEND;
END^

-- The animal kinds a cause applies to, in the caller's words.
CREATE OR ALTER PROCEDURE SP_CAUSA_ANIMAIS (CDCAUSA INTEGER, TMARRA VARCHAR(60), TMATRIZ VARCHAR(60),
  TREPRODUTOR VARCHAR(60), TLEITAOLACTANTE VARCHAR(60), TLEITAO VARCHAR(60), TTERMINADO VARCHAR(60))
RETURNS (R_ANIMAIS VARCHAR(400))
AS
DECLARE VARIABLE FMARRA VARCHAR(1);
DECLARE VARIABLE FMATRIZ VARCHAR(1);
DECLARE VARIABLE FREPRODUTOR VARCHAR(1);
DECLARE VARIABLE FLACTANTE VARCHAR(1);
DECLARE VARIABLE FLEITAO VARCHAR(1);
DECLARE VARIABLE FTERMINADO VARCHAR(1);
DECLARE VARIABLE SEP VARCHAR(2) = '';
BEGIN
  R_ANIMAIS = '';
  SELECT flMarra, flMatriz, flReprodutor, flLeitaoLactante, flLeitao, flTerminado FROM emrCausa
  WHERE cdCausa = :CDCAUSA
  INTO :FMARRA, :FMATRIZ, :FREPRODUTOR, :FLACTANTE, :FLEITAO, :FTERMINADO;
  IF (FMARRA = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TMARRA, ''); SEP = ', '; END
  IF (FMATRIZ = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TMATRIZ, ''); SEP = ', '; END
  IF (FREPRODUTOR = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TREPRODUTOR, ''); SEP = ', '; END
  IF (FLACTANTE = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TLEITAOLACTANTE, ''); SEP = ', '; END
  IF (FLEITAO = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TLEITAO, ''); SEP = ', '; END
  IF (FTERMINADO = 'S') THEN BEGIN R_ANIMAIS = R_ANIMAIS || SEP || COALESCE(TTERMINADO, ''); SEP = ', '; END
  SUSPEND;
END^

-- The occurrence types linked to a cause.
CREATE OR ALTER PROCEDURE SP_TIPOS_OCORRENCIAS_CAUSA (CDCAUSA INTEGER)
RETURNS (R_OCORRENCIAS VARCHAR(400))
AS
DECLARE VARIABLE NOME VARCHAR(100);
DECLARE VARIABLE SEP VARCHAR(2) = '';
BEGIN
  R_OCORRENCIAS = '';
  FOR SELECT T.nmTipoOcorrencia FROM emrCausaOcorrencia CO
      INNER JOIN emrTipoOcorrencia T ON T.cdTipoOcorrencia = CO.cdTipoOcorrencia
      WHERE CO.cdCausa = :CDCAUSA ORDER BY T.cdTipoOcorrencia INTO :NOME DO
  BEGIN
    R_OCORRENCIAS = R_OCORRENCIAS || SEP || COALESCE(TRIM(NOME), '');
    SEP = ', ';
  END
  SUSPEND;
END^

-- The phases an employee's hours are apportioned to.
CREATE OR ALTER PROCEDURE SP_FASESFUNCIONARIO (CDFUNCIONARIO INTEGER)
RETURNS (FASES VARCHAR(400))
AS
DECLARE VARIABLE NOME VARCHAR(100);
DECLARE VARIABLE SEP VARCHAR(2) = '';
BEGIN
  FASES = '';
  FOR SELECT F.nmFase FROM emrFuncionarioRateioFase R
      INNER JOIN emrFase F ON F.cdFase = R.cdFase
      WHERE R.cdFuncionario = :CDFUNCIONARIO ORDER BY R.cdFase INTO :NOME DO
  BEGIN
    FASES = FASES || SEP || COALESCE(TRIM(NOME), '');
    SEP = ', ';
  END
  SUSPEND;
END^

-- The breeds of an integrator genetics brand.
CREATE OR ALTER PROCEDURE SP_MARCAGALDREN (CDMARCAGALDREN INTEGER)
RETURNS (CDRACA INTEGER)
AS
BEGIN
  FOR SELECT cdRaca FROM emrRaca WHERE cdMarcaGaldren = :CDMARCAGALDREN INTO :CDRACA DO
    SUSPEND;
END^

-- Weight gained between two ages on the farm's daily growth curve (the model farm's when the farm has none).
CREATE OR ALTER PROCEDURE SP_CALCULA_PESOPROJETADO (CDEMPRESA INTEGER, IDADEDE INTEGER, IDADEATE INTEGER)
RETURNS (GANHOPESO DOUBLE PRECISION)
AS
DECLARE VARIABLE EMPRESA INTEGER;
BEGIN
  EMPRESA = CDEMPRESA;
  IF (NOT EXISTS (SELECT 1 FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = :CDEMPRESA)) THEN EMPRESA = 0;
  SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia
  WHERE cdEmpresa = :EMPRESA AND Dias > :IDADEDE AND Dias <= :IDADEATE
  INTO :GANHOPESO;
  SUSPEND;
END^

-- Projected live weight of one lot's animals in a phase on a date, and of a phase's stock.
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadolote.sql"^
EXECUTE SCRIPT "Procedimentos/sp_calcula_pesoprojetadoestoque.sql"^

-- Piglet stock per day of a phase whose age lies in the interval, over the period.
CREATE OR ALTER PROCEDURE SP_PREPARAESTOQUELEITAODIA (DIAINICIAL INTEGER, DIAFINAL INTEGER, DTINICIAL DATE,
  DTFINAL DATE, CDFASE INTEGER)
RETURNS (DATA DATE, CDEMPRESA INTEGER, CDLOTE INTEGER, QTANIMAIS INTEGER)
AS
BEGIN
  DATA = DTINICIAL;
  WHILE (DATA <= DTFINAL) DO
  BEGIN
    FOR SELECT M.cdEmpresa, M.cdLote, SUM(M.qtAnimais) FROM emrMovAnimais M
        INNER JOIN emrLote L ON L.cdLote = M.cdLote
        WHERE M.cdFase = :CDFASE AND M.dtMovimentacao <= :DATA
          AND :DATA - L.dtMediaNascimento BETWEEN :DIAINICIAL AND :DIAFINAL
        GROUP BY M.cdEmpresa, M.cdLote HAVING SUM(M.qtAnimais) > 0
        INTO :CDEMPRESA, :CDLOTE, :QTANIMAIS DO
      SUSPEND;
    DATA = DATA + 1;
  END
END^

-- Months of cost history of a farm's feed mill (6 when not set).
CREATE OR ALTER PROCEDURE SP_MESESCUSTO (CDEMPRESA INTEGER)
RETURNS (MESES INTEGER, MESESEXTRAS INTEGER, DTBASE DATE, USAEXTRAS VARCHAR(1))
AS
BEGIN
  MESES = NULL;
  SELECT FIRST 1 xMesesCusto, xMesesCustosExtras, dtBaseCusto, flUsaCustosExtras FROM efabConfig
  WHERE cdEmpresa = :CDEMPRESA INTO :MESES, :MESESEXTRAS, :DTBASE, :USAEXTRAS;
  MESES = COALESCE(MESES, 6);
  MESESEXTRAS = COALESCE(MESESEXTRAS, 6);
  USAEXTRAS = COALESCE(USAEXTRAS, 'N');
  SUSPEND;
END^

-- Stock and unit cost of an ingredient, a nucleus and a ration at a date.
EXECUTE SCRIPT "Procedimentos/sp_custofabrica.sql"^

-- Extra ingredient costs per kilogram of a farm at a date.
EXECUTE SCRIPT "Procedimentos/sp_custosextras.sql"^

-- Stock of each product of the chosen kinds at each stock-count date of the farm.
CREATE OR ALTER PROCEDURE SP_SALDOACERTOESTOQUE (CDEMPRESA INTEGER, TIPOI VARCHAR(1), TIPON VARCHAR(1),
  TIPOR VARCHAR(1))
RETURNS (CDPRODUTO INTEGER, DTLANCAMENTO DATE, QTESTOQUE DOUBLE PRECISION, TIPO VARCHAR(1))
AS
BEGIN
  FOR SELECT DISTINCT dtAcerto FROM efabAcertoEstoque WHERE cdEmpresa = :CDEMPRESA INTO :DTLANCAMENTO DO
  BEGIN
    IF (TIPOI = 'I') THEN
    BEGIN
      TIPO = 'I';
      FOR SELECT cdIngrediente, SUM(qtIngrediente) FROM efabLancamentoIngrediente
          WHERE cdEmpresa = :CDEMPRESA AND dtLancamento <= :DTLANCAMENTO GROUP BY cdIngrediente
          INTO :CDPRODUTO, :QTESTOQUE DO SUSPEND;
    END
    IF (TIPON = 'N') THEN
    BEGIN
      TIPO = 'N';
      FOR SELECT cdNucleo, SUM(qtNucleo) FROM efabLancamentoNucleo
          WHERE cdEmpresa = :CDEMPRESA AND dtLancamento <= :DTLANCAMENTO GROUP BY cdNucleo
          INTO :CDPRODUTO, :QTESTOQUE DO SUSPEND;
    END
    IF (TIPOR = 'R') THEN
    BEGIN
      TIPO = 'R';
      FOR SELECT cdRacao, SUM(qtRacao) FROM efabLancamentoRacao
          WHERE cdEmpresa = :CDEMPRESA AND dtLancamento <= :DTLANCAMENTO GROUP BY cdRacao
          INTO :CDPRODUTO, :QTESTOQUE DO SUSPEND;
    END
  END
END^

-- Pending purchases (entries bought with no note yet) per product and farm.
EXECUTE SCRIPT "Procedimentos/sp_calcula_pendencias.sql"^

CREATE EXCEPTION E_RASTREIO 'Rastreio recusado'^

-- Traceability of purchased ingredients into the rations produced: the ingredients deducted by each ration
-- production, the nuclei it used and the ingredients of those nuclei, with the purchase each came from.
CREATE OR ALTER PROCEDURE SP_RASTREIOINGREDIENTE (DTINICIAL DATE, DTFINAL DATE, CDRACAOFILTRO INTEGER,
  CDLOTEFILTRO INTEGER, CDCOMPRADORFILTRO INTEGER, CDEMPRESAFILTRO INTEGER)
RETURNS (CDLANCAMENTONUCLEO INTEGER, CDINGREDIENTE INTEGER, CDNUCLEO INTEGER, NMNUCLEO VARCHAR(100),
  NMINGREDIENTE VARCHAR(100), FLTIPOENTRADA VARCHAR(1), CDRACAO INTEGER, NMRACAO VARCHAR(100),
  CDLOTEPRODUCAO INTEGER, DTPRODUCAO DATE, CDCOMPRADOR INTEGER, NMCOMPRADOR VARCHAR(100),
  NMGRUPOINGREDIENTE VARCHAR(100), DTCOMPRA DATE, NMVENDEDOR VARCHAR(100), NUNOTA VARCHAR(15),
  QTINGREDIENTE DOUBLE PRECISION, NMLOTE VARCHAR(100), DTFABRICACAO DATE, DTVALIDADE DATE)
AS
DECLARE VARIABLE CDLANCRACAO INTEGER;
DECLARE VARIABLE CDORIGEM INTEGER;
BEGIN
  IF (DTINICIAL IS NOT NULL AND DTFINAL IS NOT NULL AND DTINICIAL > DTFINAL) THEN
    EXCEPTION E_RASTREIO ASCII_CHAR(12) || 'A data inicial é posterior à data final.' || ASCII_CHAR(12);
  FOR SELECT LR.cdLancamentoRacao, LR.cdRacao, R.nmRacao, LR.cdLoteProducao, LR.dtLancamento, LR.cdOrigemLancamento
      FROM efabLancamentoRacao LR
      LEFT JOIN efabRacao R ON R.cdRacao = LR.cdRacao
      WHERE LR.flTipoLancamento = 'P'
        AND (:DTINICIAL IS NULL OR LR.dtLancamento >= :DTINICIAL)
        AND (:DTFINAL IS NULL OR LR.dtLancamento <= :DTFINAL)
        AND (:CDRACAOFILTRO IS NULL OR LR.cdRacao = :CDRACAOFILTRO)
        AND (:CDLOTEFILTRO IS NULL OR LR.cdLoteProducao = :CDLOTEFILTRO)
        AND (:CDEMPRESAFILTRO IS NULL OR LR.cdEmpresa = :CDEMPRESAFILTRO)
      INTO :CDLANCRACAO, :CDRACAO, :NMRACAO, :CDLOTEPRODUCAO, :DTPRODUCAO, :CDORIGEM DO
  BEGIN
    CDCOMPRADOR = NULL;
    NMCOMPRADOR = NULL;
    SELECT E.cdEntidade, E.nmEntidade FROM efabLancamentoRacao O
    INNER JOIN evdEntidade E ON E.cdEntidade = O.cdEntidade
    WHERE O.cdLancamentoRacao = :CDORIGEM INTO :CDCOMPRADOR, :NMCOMPRADOR;
    IF (CDCOMPRADORFILTRO IS NULL OR CDCOMPRADOR = CDCOMPRADORFILTRO) THEN
    BEGIN
      -- ingredients deducted by the ration production itself
      FOR SELECT NULL, LI.cdIngrediente, NULL, NULL, I.nmIngrediente, NULL, G.nmGrupoIngrediente,
                 C.dtLancamento, V.nmEntidade, N.nuNota, -LI.qtIngrediente, C.nmLote, C.dtFabricacao, C.dtValidade
          FROM efabLancamentoIngrediente LI
          INNER JOIN efabIngrediente I ON I.cdIngrediente = LI.cdIngrediente
          LEFT JOIN efabGrupoIngrediente G ON G.cdGrupoIngrediente = I.cdGrupoIngrediente
          LEFT JOIN efabLancamentoIngrediente C ON C.cdLancamentoIngrediente = LI.cdOrigemLancamento
          LEFT JOIN evdEntidade V ON V.cdEntidade = C.cdEntidade
          LEFT JOIN evdNota N ON N.cdNota = C.cdNota
          WHERE LI.cdLancamentoRacao = :CDLANCRACAO AND LI.cdLancamentoNucleo IS NULL
          INTO :CDLANCAMENTONUCLEO, :CDINGREDIENTE, :CDNUCLEO, :NMNUCLEO, :NMINGREDIENTE, :FLTIPOENTRADA,
               :NMGRUPOINGREDIENTE, :DTCOMPRA, :NMVENDEDOR, :NUNOTA, :QTINGREDIENTE, :NMLOTE, :DTFABRICACAO,
               :DTVALIDADE DO
        SUSPEND;
      -- nuclei deducted by the production, and the ingredients of each nucleus
      FOR SELECT LN.cdLancamentoNucleo, LN.cdNucleo, NU.nmNucleo, TN.flTipoEntrada
          FROM efabLancamentoNucleo LN
          INNER JOIN efabNucleo NU ON NU.cdNucleo = LN.cdNucleo
          LEFT JOIN efabTipoRacao TN ON TN.cdRacao = :CDRACAO AND TN.cdEmpresa = LN.cdEmpresa
          WHERE LN.cdLancamentoRacao = :CDLANCRACAO
          INTO :CDLANCAMENTONUCLEO, :CDNUCLEO, :NMNUCLEO, :FLTIPOENTRADA DO
      BEGIN
        FLTIPOENTRADA = COALESCE(FLTIPOENTRADA, 'P');
        CDINGREDIENTE = NULL;
        NMINGREDIENTE = NULL;
        NMGRUPOINGREDIENTE = NULL;
        DTCOMPRA = NULL;
        NMVENDEDOR = NULL;
        NUNOTA = NULL;
        QTINGREDIENTE = NULL;
        NMLOTE = NULL;
        DTFABRICACAO = NULL;
        DTVALIDADE = NULL;
        SUSPEND;
        FOR SELECT LI.cdIngrediente, I.nmIngrediente, G.nmGrupoIngrediente, C.dtLancamento, V.nmEntidade, N.nuNota,
                   -LI.qtIngrediente, C.nmLote, C.dtFabricacao, C.dtValidade
            FROM efabLancamentoIngrediente LI
            INNER JOIN efabIngrediente I ON I.cdIngrediente = LI.cdIngrediente
            LEFT JOIN efabGrupoIngrediente G ON G.cdGrupoIngrediente = I.cdGrupoIngrediente
            LEFT JOIN efabLancamentoIngrediente C ON C.cdLancamentoIngrediente = LI.cdOrigemLancamento
            LEFT JOIN evdEntidade V ON V.cdEntidade = C.cdEntidade
            LEFT JOIN evdNota N ON N.cdNota = C.cdNota
            WHERE LI.cdLancamentoNucleo = :CDLANCAMENTONUCLEO
            INTO :CDINGREDIENTE, :NMINGREDIENTE, :NMGRUPOINGREDIENTE, :DTCOMPRA, :NMVENDEDOR, :NUNOTA,
                 :QTINGREDIENTE, :NMLOTE, :DTFABRICACAO, :DTVALIDADE DO
          SUSPEND;
      END
    END
  END
END^

-- For how many days each ingredient's stock lasts at its consumption over the last days.
EXECUTE SCRIPT "Procedimentos/sp_ingrediente_previsao_compra.sql"^

-- ---- summaries of the herd, kept by triggers ----

CREATE OR ALTER PROCEDURE SP_ATUALIZA_MORTESPARTO (CDPARTO INTEGER)
AS
DECLARE VARIABLE MORTES INTEGER;
BEGIN
  IF (CDPARTO IS NULL) THEN EXIT;
  SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE flTipo = 'O' AND cdFase = 2 AND cdRelacionado = :CDPARTO
  INTO :MORTES;
  IF (MORTES IS NULL) THEN
    DELETE FROM ECONMORTESPARTOS WHERE cdParto = :CDPARTO;
  ELSE
    UPDATE OR INSERT INTO ECONMORTESPARTOS (cdParto, Mortes) VALUES (:CDPARTO, :MORTES) MATCHING (cdParto);
END^

CREATE OR ALTER PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS (CDCOBERTURA INTEGER)
AS
DECLARE VARIABLE QT INTEGER;
DECLARE VARIABLE PESO DOUBLE PRECISION;
DECLARE VARIABLE IDADE DOUBLE PRECISION;
BEGIN
  IF (CDCOBERTURA IS NULL) THEN EXIT;
  SELECT SUM(D.nuDesmamado), SUM(D.PesoLeitegada),
         SUM((D.dtDesmame - P.dtInicioParto) * D.nuDesmamado) / NULLIF(SUM(IIF(P.dtInicioParto IS NULL, 0, D.nuDesmamado)), 0)
  FROM emrDesmame D
  LEFT JOIN emrParto P ON P.cdParto = (SELECT MAX(cdParto) FROM emrParto WHERE cdCobertura = D.cdCobertura)
  WHERE D.cdCobertura = :CDCOBERTURA AND D.flDesmameParcial = 'S'
  INTO :QT, :PESO, :IDADE;
  IF (QT IS NULL) THEN
    DELETE FROM ECONDESMAMESPARCIAIS WHERE cdCobertura = :CDCOBERTURA;
  ELSE
    UPDATE OR INSERT INTO ECONDESMAMESPARCIAIS (cdCobertura, nuDesmamado, PesoLeitegada, IdadeMediaDesmame)
    VALUES (:CDCOBERTURA, :QT, :PESO, :IDADE) MATCHING (cdCobertura);
END^

-- One row per sow: last covering (not a nurse-sow cycle), last farrowing, cycles, last operation and dates.
CREATE OR ALTER PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ (CDMATRIZ INTEGER)
AS
DECLARE VARIABLE ULTCOB INTEGER;
DECLARE VARIABLE CICLOULT INTEGER;
DECLARE VARIABLE DATAULTCOB DATE;
DECLARE VARIABLE CICLOPRI INTEGER;
DECLARE VARIABLE ULTPARTO INTEGER;
DECLARE VARIABLE DATAULTDESM DATE;
DECLARE VARIABLE OPERACAO VARCHAR(1);
DECLARE VARIABLE DATAOPERACAO DATE;
BEGIN
  IF (CDMATRIZ IS NULL) THEN EXIT;
  IF (NOT EXISTS (SELECT 1 FROM emrMatriz WHERE cdMatriz = :CDMATRIZ)) THEN
  BEGIN
    DELETE FROM econResumoMatriz WHERE cdMatriz = :CDMATRIZ;
    EXIT;
  END
  ULTCOB = NULL;
  CICLOULT = NULL;
  DATAULTCOB = NULL;
  SELECT FIRST 1 cdCobertura, Ciclo, dtCobertura FROM emrCobertura
  WHERE cdMatriz = :CDMATRIZ AND COALESCE(flMaeDeLeite, 'N') <> 'S'
  ORDER BY dtCobertura DESC, cdCobertura DESC INTO :ULTCOB, :CICLOULT, :DATAULTCOB;
  SELECT MIN(Ciclo) FROM emrCobertura WHERE cdMatriz = :CDMATRIZ AND COALESCE(flMaeDeLeite, 'N') <> 'S'
  INTO :CICLOPRI;
  ULTPARTO = NULL;
  SELECT FIRST 1 cdParto FROM emrParto WHERE cdMatriz = :CDMATRIZ
  ORDER BY dtInicioParto DESC, cdParto DESC INTO :ULTPARTO;
  SELECT MAX(dtDesmame) FROM emrDesmame WHERE cdMatriz = :CDMATRIZ AND COALESCE(flDesmameParcial, 'N') <> 'S'
  INTO :DATAULTDESM;
  -- the latest event; on the same day the later step of the cycle wins
  OPERACAO = NULL;
  DATAOPERACAO = NULL;
  SELECT FIRST 1 OP, DT FROM (
      SELECT 'E' OP, dtEntrada DT, 0 ORDEM FROM emrMatriz WHERE cdMatriz = :CDMATRIZ AND dtEntrada IS NOT NULL
      UNION ALL
      SELECT 'C', dtCobertura, 3 FROM emrCobertura WHERE cdMatriz = :CDMATRIZ
      UNION ALL
      SELECT 'P', dtInicioParto, 1 FROM emrParto WHERE cdMatriz = :CDMATRIZ
      UNION ALL
      SELECT 'D', dtDesmame, 2 FROM emrDesmame WHERE cdMatriz = :CDMATRIZ AND COALESCE(flDesmameParcial, 'N') <> 'S'
      UNION ALL
      SELECT CAST(cdTipoOcorrencia AS VARCHAR(1)), dtOcorrencia,
             CASE cdTipoOcorrencia WHEN 1 THEN 6 WHEN 2 THEN 5 ELSE 4 END
      FROM emrOcorrencia
      WHERE cdMatriz = :CDMATRIZ AND COALESCE(flAnimal, 'M') = 'M' AND cdTipoOcorrencia IN (1, 2, 3, 4, 5, 7, 8)
    ) X
  WHERE DT IS NOT NULL
  ORDER BY DT DESC, ORDEM DESC
  INTO :OPERACAO, :DATAOPERACAO;
  UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, cdUltimaCobertura, cdUltimoParto, CICLOULTIMACOBERTURA,
    CicloPrimeiraCobertura, flUltimaOperacao, DataUltimaOperacao, DATAULTIMACOBERTURA, DATAULTIMODESMAME)
  VALUES (:CDMATRIZ, :ULTCOB, :ULTPARTO, :CICLOULT, :CICLOPRI, :OPERACAO, :DATAOPERACAO, :DATAULTCOB, :DATAULTDESM)
  MATCHING (cdMatriz);
END^

-- Rebuilds every summary (after bulk loads with the consolidation triggers off).
CREATE OR ALTER PROCEDURE SP_RECALCULA_RESUMOS
AS
DECLARE VARIABLE CD INTEGER;
BEGIN
  DELETE FROM econResumoMatriz;
  DELETE FROM ECONMORTESPARTOS;
  DELETE FROM ECONDESMAMESPARCIAIS;
  FOR SELECT cdMatriz FROM emrMatriz INTO :CD DO EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(:CD);
  FOR SELECT DISTINCT cdRelacionado FROM emrMovAnimais WHERE flTipo = 'O' AND cdFase = 2 AND cdRelacionado IS NOT NULL
      INTO :CD DO EXECUTE PROCEDURE SP_ATUALIZA_MORTESPARTO(:CD);
  FOR SELECT DISTINCT cdCobertura FROM emrDesmame WHERE flDesmameParcial = 'S' AND cdCobertura IS NOT NULL
      INTO :CD DO EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(:CD);
END^

CREATE TRIGGER TRG_EMRMOVANIMAIS_MORTESPARTO FOR emrMovAnimais ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      IF (OLD.flTipo = 'O' AND OLD.cdFase = 2) THEN EXECUTE PROCEDURE SP_ATUALIZA_MORTESPARTO(OLD.cdRelacionado);
    IF (INSERTING OR UPDATING) THEN
      IF (NEW.flTipo = 'O' AND NEW.cdFase = 2) THEN EXECUTE PROCEDURE SP_ATUALIZA_MORTESPARTO(NEW.cdRelacionado);
  END
END^

CREATE TRIGGER TRG_EMRDESMAME_CONSOLIDA FOR emrDesmame ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(OLD.cdCobertura);
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    END
    IF (INSERTING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(NEW.cdCobertura);
      IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
    END
  END
END^

CREATE TRIGGER TRG_EMRMATRIZ_CONSOLIDA FOR emrMatriz ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    ELSE IF (INSERTING OR NEW.dtEntrada IS DISTINCT FROM OLD.dtEntrada OR NEW.cdMatriz <> OLD.cdMatriz) THEN
    BEGIN
      IF (UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
    END
  END
END^

CREATE TRIGGER TRG_EMRCOBERTURA_CONSOLIDA FOR emrCobertura ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
  END
END^

CREATE TRIGGER TRG_EMRPARTO_CONSOLIDA FOR emrParto ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
    BEGIN
      EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(OLD.cdCobertura);
    END
    IF (INSERTING OR UPDATING) THEN
    BEGIN
      IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
      EXECUTE PROCEDURE SP_ATUALIZA_DESMAMESPARCIAIS(NEW.cdCobertura);
    END
  END
END^

CREATE TRIGGER TRG_EMROCORRENCIA_CONSOLIDA FOR emrOcorrencia ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  -- bulk work (a date move) rebuilds the summaries once, with SP_RECALCULA_RESUMOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(OLD.cdMatriz);
    IF (INSERTING OR NEW.cdMatriz IS DISTINCT FROM OLD.cdMatriz) THEN EXECUTE PROCEDURE SP_ATUALIZA_RESUMO_MATRIZ(NEW.cdMatriz);
  END
END^

-- ---- feed-mill daily balances, kept by triggers on the entries ----

CREATE OR ALTER PROCEDURE SP_ATUALIZA_SALDO (TIPO VARCHAR(1), CDPRODUTO INTEGER, CDEMPRESA INTEGER, DATA DATE)
AS
DECLARE VARIABLE MEDIA DOUBLE PRECISION;
DECLARE VARIABLE ULTIMA DOUBLE PRECISION;
BEGIN
  IF (CDPRODUTO IS NULL OR CDEMPRESA IS NULL OR DATA IS NULL) THEN EXIT;
  IF (TIPO = 'I') THEN
  BEGIN
    SELECT s_vlMediaPonderada, s_vlUltimaCompra FROM SP_CUSTOINGREDIENTE(:CDPRODUTO, :CDEMPRESA, :DATA)
    INTO :MEDIA, :ULTIMA;
    UPDATE OR INSERT INTO efabSaldoIngrediente (cdIngrediente, cdEmpresa, data, vlCustoMediaPonderada, vlCustoUltimaCompra)
    VALUES (:CDPRODUTO, :CDEMPRESA, :DATA, :MEDIA, :ULTIMA) MATCHING (cdIngrediente, cdEmpresa, data);
  END
  ELSE IF (TIPO = 'N') THEN
  BEGIN
    SELECT s_vlMediaPonderada, s_vlUltimaCompra FROM SP_CUSTONUCLEO(:CDPRODUTO, :CDEMPRESA, :DATA)
    INTO :MEDIA, :ULTIMA;
    UPDATE OR INSERT INTO efabSaldoNucleo (cdNucleo, cdEmpresa, data, vlCustoMediaPonderada, vlCustoUltimaCompra)
    VALUES (:CDPRODUTO, :CDEMPRESA, :DATA, :MEDIA, :ULTIMA) MATCHING (cdNucleo, cdEmpresa, data);
  END
  ELSE
  BEGIN
    SELECT s_vlMediaPonderada, s_vlUltimaCompra FROM SP_CUSTORACAO(:CDPRODUTO, :CDEMPRESA, :DATA)
    INTO :MEDIA, :ULTIMA;
    UPDATE OR INSERT INTO efabSaldoRacao (cdRacao, cdEmpresa, data, vlCustoMediaPonderada, vlCustoUltimaCompra)
    VALUES (:CDPRODUTO, :CDEMPRESA, :DATA, :MEDIA, :ULTIMA) MATCHING (cdRacao, cdEmpresa, data);
  END
END^

-- The balance of a product's day and of every later day stored: a cost counts the purchases up to its day,
-- so an entry added, changed or removed on an earlier day changes the later balances too.
CREATE OR ALTER PROCEDURE SP_ATUALIZA_SALDO_DESDE (TIPO VARCHAR(1), CDPRODUTO INTEGER, CDEMPRESA INTEGER, DATA DATE)
AS
DECLARE VARIABLE DT DATE;
BEGIN
  IF (CDPRODUTO IS NULL OR CDEMPRESA IS NULL OR DATA IS NULL) THEN EXIT;
  EXECUTE PROCEDURE SP_ATUALIZA_SALDO(:TIPO, :CDPRODUTO, :CDEMPRESA, :DATA);
  IF (TIPO = 'I') THEN
    FOR SELECT data FROM efabSaldoIngrediente WHERE cdIngrediente = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', :CDPRODUTO, :CDEMPRESA, :DT);
  ELSE IF (TIPO = 'N') THEN
    FOR SELECT data FROM efabSaldoNucleo WHERE cdNucleo = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', :CDPRODUTO, :CDEMPRESA, :DT);
  ELSE
    FOR SELECT data FROM efabSaldoRacao WHERE cdRacao = :CDPRODUTO AND cdEmpresa = :CDEMPRESA AND data > :DATA
    INTO :DT DO EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', :CDPRODUTO, :CDEMPRESA, :DT);
END^

CREATE TRIGGER TRG_EFABLANCINGREDIENTE_SALDO FOR efabLancamentoIngrediente ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('I', OLD.cdIngrediente, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('I', NEW.cdIngrediente, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE TRIGGER TRG_EFABLANCNUCLEO_SALDO FOR efabLancamentoNucleo ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('N', OLD.cdNucleo, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('N', NEW.cdNucleo, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

CREATE TRIGGER TRG_EFABLANCRACAO_SALDO FOR efabLancamentoRacao ACTIVE AFTER INSERT OR UPDATE OR DELETE
POSITION 10 AS
BEGIN
  -- bulk work (a date move, a cost rewrite) rebuilds the balances once, with SP_RECALCULA_SALDOS
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') IS NULL) THEN
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('R', OLD.cdRacao, OLD.cdEmpresa, OLD.dtLancamento);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE SP_ATUALIZA_SALDO_DESDE('R', NEW.cdRacao, NEW.cdEmpresa, NEW.dtLancamento);
  END
END^

-- Rebuilds the balance of each product, farm and entry date from the entries alone.
CREATE OR ALTER PROCEDURE SP_RECALCULA_SALDOS
AS
DECLARE VARIABLE CD INTEGER;
DECLARE VARIABLE EMP INTEGER;
DECLARE VARIABLE DT DATE;
BEGIN
  DELETE FROM efabSaldoIngrediente;
  DELETE FROM efabSaldoNucleo;
  DELETE FROM efabSaldoRacao;
  FOR SELECT DISTINCT cdIngrediente, cdEmpresa, dtLancamento FROM efabLancamentoIngrediente INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('I', :CD, :EMP, :DT);
  FOR SELECT DISTINCT cdNucleo, cdEmpresa, dtLancamento FROM efabLancamentoNucleo INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('N', :CD, :EMP, :DT);
  FOR SELECT DISTINCT cdRacao, cdEmpresa, dtLancamento FROM efabLancamentoRacao INTO :CD, :EMP, :DT DO
    EXECUTE PROCEDURE SP_ATUALIZA_SALDO('R', :CD, :EMP, :DT);
END^

-- Rewrites every stored cost: the balance of each product, farm and entry date, and the cost of the entries.
CREATE OR ALTER PROCEDURE SP_RECALCULA_TODOS_CUSTOS
AS
DECLARE VARIABLE ADIADO VARCHAR(255);
DECLARE VARIABLE R INTEGER;
BEGIN
  EXECUTE PROCEDURE SP_RECALCULA_SALDOS;
  -- the cost column is no input of the balances: their triggers stay quiet while it is rewritten
  ADIADO = RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS');
  R = RDB$SET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS', 'S');
  UPDATE efabLancamentoIngrediente L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTOINGREDIENTE(L.cdIngrediente, L.cdEmpresa, L.dtLancamento));
  UPDATE efabLancamentoNucleo L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTONUCLEO(L.cdNucleo, L.cdEmpresa, L.dtLancamento));
  UPDATE efabLancamentoRacao L SET vlCustoAtual =
    (SELECT s_vlMediaPonderada FROM SP_CUSTORACAO(L.cdRacao, L.cdEmpresa, L.dtLancamento));
  R = RDB$SET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS', ADIADO);
END^

-- Switches the consolidation triggers off ('N') around bulk loads and back on ('S'), rebuilding the
-- summaries when they come back. The switch takes effect when the caller commits.
CREATE OR ALTER PROCEDURE SP_CONTROLA_TRIGGER_CONSOLIDADA (ATIVA VARCHAR(1))
AS
DECLARE VARIABLE NOME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS
      WHERE RDB$TRIGGER_NAME IN ('TRG_EMRMOVANIMAIS_MORTESPARTO', 'TRG_EMRDESMAME_CONSOLIDA', 'TRG_EMRMATRIZ_CONSOLIDA',
        'TRG_EMRCOBERTURA_CONSOLIDA', 'TRG_EMRPARTO_CONSOLIDA', 'TRG_EMROCORRENCIA_CONSOLIDA')
      INTO :NOME DO
    EXECUTE STATEMENT 'ALTER TRIGGER ' || NOME || IIF(ATIVA = 'S', ' ACTIVE', ' INACTIVE');
  IF (ATIVA = 'S') THEN EXECUTE PROCEDURE SP_RECALCULA_RESUMOS;
END^

SET TERM ; ^
