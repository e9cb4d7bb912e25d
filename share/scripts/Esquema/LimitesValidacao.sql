-- Validation limits every form reads, added where a database lacks the row of its screen, phase and field
-- (a row a farm already has, edited or not, is kept). Codes from 501; one already taken gets the next free one.
-- Permitted range (what may be saved), acceptable range (what is expected; outside it the label is marked) and the
-- standard range (permitted), from common production figures:
--   farrowing: born alive up to 30 (9-18 expected), total born up to 35, stillborn, mummified and dead at birth up
--   to 15 each, piglet birth weight 0.5-3 kg (1.1-1.8), sow weight 100-400 kg, backfat 5-40 mm (14-22), farrowing
--   length up to 24 h (1-6 h); weaning: up to 25 weaned (9-14), weaning weight 2-15 kg (5-8);
--   entry: gilt age up to 400 days (150-220) and weight 1-250 kg (90-150), parity up to 15, boar weight 50-400 kg and
--   age 100-1000 days; maternity movement: piglets up to 60 days old (up to 21);
--   lots: batch age at a movement from 1 day up to 150, 200, 250 and 400 days in pre-nursery, nursery, rearing and
--   finishing (18-50, 21-75, 50-120 and 60-190 expected); mean piglet weight from 0.5 kg up to 40 kg at a maternity
--   sale and 200 kg in the lot phases, expected: maternity 1-8, pre-nursery 5-15, nursery 6-30, rearing 20-70,
--   finishing 90-130, declassified and hospital 1-130.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE c INTEGER;
DECLARE tela VARCHAR(100);
DECLARE fase INTEGER;
DECLARE campo VARCHAR(100);
DECLARE minP DOUBLE PRECISION;
DECLARE maxP DOUBLE PRECISION;
DECLARE minA DOUBLE PRECISION;
DECLARE maxA DOUBLE PRECISION;
BEGIN
  FOR SELECT cd, tela, fase, campo, minP, maxP, minA, maxA FROM (
    SELECT CAST(501 AS INTEGER) cd, CAST('fmrCadPartoIAE' AS VARCHAR(100)) tela, CAST(2 AS INTEGER) fase, CAST('nuVivo' AS VARCHAR(100)) campo,
           CAST(0 AS DOUBLE PRECISION) minP, CAST(30 AS DOUBLE PRECISION) maxP, CAST(9 AS DOUBLE PRECISION) minA, CAST(18 AS DOUBLE PRECISION) maxA FROM RDB$DATABASE
    UNION ALL SELECT 502, 'fmrCadPartoIAE', 2, 'nuSomaNascidos', 0, 35, 10, 20 FROM RDB$DATABASE
    UNION ALL SELECT 503, 'fmrCadPartoIAE', 2, 'nuNatimorto', 0, 15, 0, 2 FROM RDB$DATABASE
    UNION ALL SELECT 504, 'fmrCadPartoIAE', 2, 'nuMumificado', 0, 15, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT 505, 'fmrCadPartoIAE', 2, 'nuMortoAoNascer', 0, 15, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT 506, 'fmrCadPartoIAE', 2, 'PesoLeitao', 0.5, 3, 1.1, 1.8 FROM RDB$DATABASE
    UNION ALL SELECT 507, 'fmrCadPartoIAE', 2, 'PesoMatriz', 100, 400, 180, 300 FROM RDB$DATABASE
    UNION ALL SELECT 508, 'fmrCadPartoIAE', 2, 'EspessuraToucinhoMatriz', 5, 40, 14, 22 FROM RDB$DATABASE
    UNION ALL SELECT 509, 'fmrCadPartoIAE', 2, 'DuracaoPartoMin', 0, 1440, 60, 360 FROM RDB$DATABASE
    UNION ALL SELECT 510, 'fmrCadDesmameIAE', 2, 'nuDesmamado', 0, 25, 9, 14 FROM RDB$DATABASE
    UNION ALL SELECT 511, 'fmrCadDesmameIAE', 2, 'PesoLeitao', 2, 15, 5, 8 FROM RDB$DATABASE
    UNION ALL SELECT 512, 'fmrCadMatrizIAE', 0, 'nuCiclos', 0, 15, 1, 8 FROM RDB$DATABASE
    UNION ALL SELECT 513, 'fmrCadMatrizIAE', 0, 'IdadeEntradaLeitoa', 0, 400, 150, 220 FROM RDB$DATABASE
    UNION ALL SELECT 514, 'fmrCadMatrizIAE', 0, 'PesoEntradaLeitoa', 1, 250, 90, 150 FROM RDB$DATABASE
    UNION ALL SELECT 515, 'fmrCadReprodutorIAE', 0, 'PesoEntrada', 50, 400, 100, 250 FROM RDB$DATABASE
    UNION ALL SELECT 516, 'fmrCadReprodutorIAE', 0, 'IdadeEntrada', 100, 1000, 150, 300 FROM RDB$DATABASE
    UNION ALL SELECT 517, 'fmrCadMovimentacaoLeitaoIAE', 2, 'IdadeMedia', 0, 60, 0, 21 FROM RDB$DATABASE
    UNION ALL SELECT 518, 'fmrCadCompraLoteIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 519, 'fmrCadCompraLoteIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 520, 'fmrCadCompraLoteIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 521, 'fmrCadCompraLoteIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 522, 'fmrCadMorteIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 523, 'fmrCadMorteIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 524, 'fmrCadMorteIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 525, 'fmrCadMorteIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 526, 'fmrCadOutrasSaidasLoteIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 527, 'fmrCadOutrasSaidasLoteIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 528, 'fmrCadOutrasSaidasLoteIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 529, 'fmrCadOutrasSaidasLoteIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 530, 'fmrCadTransfFaseIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 531, 'fmrCadTransfFaseIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 532, 'fmrCadTransfFaseIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 533, 'fmrCadTransfFaseIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 534, 'fmrCadTransfLoteIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 535, 'fmrCadTransfLoteIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 536, 'fmrCadTransfLoteIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 537, 'fmrCadTransfLoteIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 538, 'fmrCadTransfSalaIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 539, 'fmrCadTransfSalaIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 540, 'fmrCadTransfSalaIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 541, 'fmrCadTransfSalaIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 542, 'fmrCadVendaLoteIAE', 3, 'IdadeMedia', 1, 150, 18, 50 FROM RDB$DATABASE
    UNION ALL SELECT 543, 'fmrCadVendaLoteIAE', 4, 'IdadeMedia', 1, 200, 21, 75 FROM RDB$DATABASE
    UNION ALL SELECT 544, 'fmrCadVendaLoteIAE', 5, 'IdadeMedia', 1, 250, 50, 120 FROM RDB$DATABASE
    UNION ALL SELECT 545, 'fmrCadVendaLoteIAE', 6, 'IdadeMedia', 1, 400, 60, 190 FROM RDB$DATABASE
    UNION ALL SELECT 546, 'fmrCadReposicaoInternaIAE', 0, 'IdadeMedia', 0, 400, 120, 260 FROM RDB$DATABASE
    UNION ALL SELECT 547, 'fmrCadCompraLoteIAE', 3, 'PesoLeitao', 0.5, 200, 5, 15 FROM RDB$DATABASE
    UNION ALL SELECT 548, 'fmrCadCompraLoteIAE', 4, 'PesoLeitao', 0.5, 200, 6, 30 FROM RDB$DATABASE
    UNION ALL SELECT 549, 'fmrCadCompraLoteIAE', 5, 'PesoLeitao', 0.5, 200, 20, 70 FROM RDB$DATABASE
    UNION ALL SELECT 550, 'fmrCadCompraLoteIAE', 6, 'PesoLeitao', 0.5, 200, 90, 130 FROM RDB$DATABASE
    UNION ALL SELECT 551, 'fmrCadCompraLoteIAE', 7, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 552, 'fmrCadCompraLoteIAE', 9, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 553, 'fmrCadOutrasSaidasLoteIAE', 3, 'PesoLeitao', 0.5, 200, 5, 15 FROM RDB$DATABASE
    UNION ALL SELECT 554, 'fmrCadOutrasSaidasLoteIAE', 4, 'PesoLeitao', 0.5, 200, 6, 30 FROM RDB$DATABASE
    UNION ALL SELECT 555, 'fmrCadOutrasSaidasLoteIAE', 5, 'PesoLeitao', 0.5, 200, 20, 70 FROM RDB$DATABASE
    UNION ALL SELECT 556, 'fmrCadOutrasSaidasLoteIAE', 6, 'PesoLeitao', 0.5, 200, 90, 130 FROM RDB$DATABASE
    UNION ALL SELECT 557, 'fmrCadOutrasSaidasLoteIAE', 7, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 558, 'fmrCadOutrasSaidasLoteIAE', 9, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 559, 'fmrCadVendaLoteIAE', 0, 'PesoLeitao', 0.5, 40, 1, 8 FROM RDB$DATABASE
    UNION ALL SELECT 560, 'fmrCadVendaLoteIAE', 3, 'PesoLeitao', 0.5, 200, 5, 15 FROM RDB$DATABASE
    UNION ALL SELECT 561, 'fmrCadVendaLoteIAE', 4, 'PesoLeitao', 0.5, 200, 6, 30 FROM RDB$DATABASE
    UNION ALL SELECT 562, 'fmrCadVendaLoteIAE', 5, 'PesoLeitao', 0.5, 200, 20, 70 FROM RDB$DATABASE
    UNION ALL SELECT 563, 'fmrCadVendaLoteIAE', 6, 'PesoLeitao', 0.5, 200, 90, 130 FROM RDB$DATABASE
    UNION ALL SELECT 564, 'fmrCadVendaLoteIAE', 7, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 565, 'fmrCadVendaLoteIAE', 9, 'PesoLeitao', 0.5, 200, 1, 130 FROM RDB$DATABASE
    UNION ALL SELECT 566, 'fmrCadTransfFaseIAE', 0, 'PesoLeitao', 0.5, 40, 1, 8 FROM RDB$DATABASE
    UNION ALL SELECT 567, 'fmrCadTransfFaseIAE', 3, 'PesoLeitao', 0.5, 200, 5, 15 FROM RDB$DATABASE
    UNION ALL SELECT 568, 'fmrCadTransfFaseIAE', 4, 'PesoLeitao', 0.5, 200, 6, 30 FROM RDB$DATABASE
    UNION ALL SELECT 569, 'fmrCadTransfFaseIAE', 5, 'PesoLeitao', 0.5, 200, 20, 70 FROM RDB$DATABASE
    UNION ALL SELECT 570, 'fmrCadTransfLoteIAE', 3, 'PesoMedio', 0.5, 200, 5, 15 FROM RDB$DATABASE
    UNION ALL SELECT 571, 'fmrCadTransfLoteIAE', 4, 'PesoMedio', 0.5, 200, 6, 30 FROM RDB$DATABASE
    UNION ALL SELECT 572, 'fmrCadTransfLoteIAE', 5, 'PesoMedio', 0.5, 200, 20, 70 FROM RDB$DATABASE
    UNION ALL SELECT 573, 'fmrCadTransfLoteIAE', 6, 'PesoMedio', 0.5, 200, 90, 130 FROM RDB$DATABASE
  ) INTO :c, :tela, :fase, :campo, :minP, :maxP, :minA, :maxA DO
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM emrParamValidacao WHERE nmTela = :tela AND cdFase = :fase AND nmCampo = :campo)) THEN
    BEGIN
      IF (EXISTS (SELECT 1 FROM emrParamValidacao WHERE cdParamValidacao = :c)) THEN
        SELECT MAX(cdParamValidacao) + 1 FROM emrParamValidacao INTO :c;
      INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel,
                                     maxAceitavel, minPermitidoKoralt, maxPermitidoKoralt)
      VALUES (:c, :tela, :fase, :campo, :minP, :maxP, :minA, :maxA, :minP, :maxP);
    END
  END
END^
SET TERM ; ^
